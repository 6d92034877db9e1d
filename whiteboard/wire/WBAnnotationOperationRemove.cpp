#include "whiteboard/wire/WBAnnotationOperationRemove.h"

#include <boost/make_shared.hpp>

#include <stdexcept>
#include <utility>

namespace ostra::core::whiteboard {

namespace {

boost::shared_ptr<const std::vector<std::string>> idsOf(const std::vector<WBAnnotationOperationRemove::Entry>& removed)
{
    std::vector<std::string> ids;
    ids.reserve(removed.size());
    for (const auto& entry : removed) {
        ids.push_back(entry.id);
    }
    return boost::make_shared<const std::vector<std::string>>(std::move(ids));
}

std::vector<std::uint32_t> revisionsOf(const std::vector<WBAnnotationOperationRemove::Entry>& removed)
{
    std::vector<std::uint32_t> revisions;
    revisions.reserve(removed.size());
    for (const auto& entry : removed) {
        revisions.push_back(entry.revision);
    }
    return revisions;
}

}  // namespace

WBAnnotationOperationRemove::WBAnnotationOperationRemove(const std::vector<Entry>& removed)
    : WBAnnotationOperationRemove(idsOf(removed), revisionsOf(removed))
{
}

WBAnnotationOperationRemove::WBAnnotationOperationRemove(boost::shared_ptr<const std::vector<std::string>> ids,
                                                         std::vector<std::uint32_t> revisions)
    : ids(std::move(ids)), revisions(std::move(revisions))
{
    if (!this->ids || this->ids->size() != this->revisions.size()) {
        throw std::invalid_argument("a removal needs one revision per ID");
    }
}

bool WBAnnotationOperationRemove::isWritable() const { return true; }

picojson::object WBAnnotationOperationRemove::toJson() const { return parsedJson("annotation remove operation"); }

void WBAnnotationOperationRemove::writeData(wire::JsonText& json) const
{
    json.beginArray();
    for (std::size_t i = 0; i < revisions.size(); ++i) {
        json.beginObject()
            .key("id")
            .string((*ids)[i])
            .key("revision")
            .number(static_cast<double>(revisions[i]))
            .endObject();
    }
    json.endArray();
}

}  // namespace ostra::core::whiteboard
