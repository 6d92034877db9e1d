#include "testing/PortalPeer.h"

#include <boost/process.hpp>

#include <stdexcept>
#include <strings.h>

namespace ostra::testing {
namespace {

namespace bp = boost::process;

constexpr const char* kPython = "/usr/bin/python3";

std::string fromHex(const std::string& hex)
{
    std::string result;
    result.reserve(hex.size() / 2);
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
        result.push_back(static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16)));
    }
    return result;
}

std::string toHex(const std::string& data)
{
    static const char* const kDigits = "0123456789abcdef";
    std::string result;
    for (const unsigned char c : data) {
        result.push_back(kDigits[c >> 4]);
        result.push_back(kDigits[c & 15]);
    }
    return result;
}

const std::string& text(const picojson::value& object, const char* key)
{
    return object.get(key).get<std::string>();
}

std::vector<std::pair<std::string, std::string>> pairs(const picojson::value& array)
{
    std::vector<std::pair<std::string, std::string>> result;
    if (array.is<picojson::array>()) {
        for (const auto& item : array.get<picojson::array>()) {
            result.emplace_back(item.get(0).get<std::string>(), item.get(1).get<std::string>());
        }
    }
    return result;
}

PortalPeer::Part partOf(const picojson::value& json)
{
    PortalPeer::Part part;
    for (const auto& line : json.get("headers").get<picojson::array>()) {
        part.headers.push_back(line.get<std::string>());
    }
    if (json.contains("name")) {
        part.name = text(json, "name");
    }
    part.hasFilename = json.contains("filename");
    if (part.hasFilename) {
        part.filename = text(json, "filename");
    }
    if (json.contains("type")) {
        part.type = text(json, "type");
    }
    part.data = fromHex(text(json, "data"));
    return part;
}

}  // namespace

struct PortalPeer::Child {
    bp::opstream in;
    bp::ipstream out;
    bp::child process;

    Child()
        : process(kPython, std::string(QORVWB_TESTING_DIR) + "/peer/portal_peer.py", bp::std_in < in,
                  bp::std_out > out)
    {
    }
};

std::string PortalPeer::Request::header(const std::string& name) const
{
    for (const auto& [key, value] : headers) {
        if (strcasecmp(key.c_str(), name.c_str()) == 0) {
            return value;
        }
    }
    return {};
}

bool PortalPeer::Request::hasHeader(const std::string& name) const
{
    for (const auto& entry : headers) {
        if (strcasecmp(entry.first.c_str(), name.c_str()) == 0) {
            return true;
        }
    }
    return false;
}

PortalPeer::PortalPeer() : child_(std::make_unique<Child>())
{
    port_ = static_cast<uint16_t>(command("listen").at("port").get<double>());
}

PortalPeer::~PortalPeer()
{
    try {
        command("quit");
        child_->in.pipe().close();
        child_->process.wait();
    } catch (const std::exception&) {
        child_->process.terminate();
    }
}

std::string PortalPeer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string PortalPeer::listenTls(const TestCertificates::KeyPair& pair, const std::string& path)
{
    picojson::object tls;
    tls["cert"] = picojson::value(pair.certificate);
    tls["key"] = picojson::value(pair.key);
    picojson::object arguments;
    arguments["tls"] = picojson::value(tls);
    const auto port = static_cast<int>(command("listen", arguments).at("port").get<double>());
    return "https://localhost:" + std::to_string(port) + path;
}

picojson::object PortalPeer::command(const std::string& name, picojson::object arguments)
{
    std::lock_guard<std::mutex> lock(mutex_);
    arguments["cmd"] = picojson::value(name);
    arguments["id"] = picojson::value(static_cast<double>(nextId_++));
    child_->in << picojson::value(arguments).serialize() << std::endl;
    std::string line;
    if (!std::getline(child_->out, line)) {
        throw std::runtime_error("portal peer: no answer to " + name);
    }
    picojson::value reply;
    const std::string error = picojson::parse(reply, line);
    if (!error.empty() || !reply.is<picojson::object>()) {
        throw std::runtime_error("portal peer: not a JSON object: " + line);
    }
    if (!reply.get("ok").evaluate_as_boolean()) {
        throw std::runtime_error("portal peer: " + name + ": " + reply.get("error").to_str());
    }
    return reply.get<picojson::object>();
}

void PortalPeer::script(const std::string& action, picojson::object reply, int times)
{
    picojson::object arguments;
    arguments["action"] = picojson::value(action);
    arguments["reply"] = picojson::value(std::move(reply));
    arguments["times"] = picojson::value(static_cast<double>(times));
    command("script", arguments);
}

void PortalPeer::answerJson(const std::string& action, const std::string& bodyText, int status, int times)
{
    picojson::object reply;
    reply["kind"] = picojson::value("json");
    reply["status"] = picojson::value(static_cast<double>(status));
    reply["body"] = picojson::value(bodyText);
    script(action, std::move(reply), times);
}

void PortalPeer::answerHtml(const std::string& action, int status)
{
    picojson::object reply;
    reply["kind"] = picojson::value("html");
    reply["status"] = picojson::value(static_cast<double>(status));
    script(action, std::move(reply), 0);
}

void PortalPeer::hang(const std::string& action)
{
    picojson::object reply;
    reply["kind"] = picojson::value("hang");
    script(action, std::move(reply), 0);
}

void PortalPeer::reset(const std::string& action)
{
    picojson::object reply;
    reply["kind"] = picojson::value("reset");
    script(action, std::move(reply), 0);
}

void PortalPeer::serveFile(const std::string& path, const std::string& content, const std::string& type)
{
    picojson::object arguments;
    arguments["path"] = picojson::value(path);
    arguments["hex"] = picojson::value(toHex(content));
    arguments["type"] = picojson::value(type);
    command("file", arguments);
}

std::vector<PortalPeer::Request> PortalPeer::requests()
{
    std::vector<Request> result;
    const auto reply = command("requests");
    for (const auto& item : reply.at("requests").get<picojson::array>()) {
        Request request;
        request.method = text(item, "method");
        request.path = text(item, "path");
        request.headers = pairs(item.get("headers"));
        request.body = fromHex(text(item, "body"));
        request.chunked = item.get("chunked").evaluate_as_boolean();
        request.tls = item.get("tls").evaluate_as_boolean();
        request.action = text(item, "action");
        request.form = pairs(item.get("form"));
        if (item.get("parts").is<picojson::array>()) {
            for (const auto& part : item.get("parts").get<picojson::array>()) {
                request.parts.push_back(partOf(part));
            }
        }
        result.push_back(std::move(request));
    }
    return result;
}

void PortalPeer::waitForRequests(int count, double timeoutSeconds)
{
    picojson::object arguments;
    arguments["count"] = picojson::value(static_cast<double>(count));
    arguments["timeout"] = picojson::value(timeoutSeconds);
    command("wait", arguments);
}

}  // namespace ostra::testing
