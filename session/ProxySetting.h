#pragma once

#include <boost/shared_ptr.hpp>

#include <string>

namespace ostra {

// The HTTP proxy that the live connection and the portal client go through.
// The getters hand out copies, so no caller ever shares the record's strings.
class ProxySetting {
public:
    ProxySetting();

    boost::shared_ptr<std::string> getAddress() const;
    void setAddress(const std::string& address);
    boost::shared_ptr<std::string> getUserId() const;
    void setUserId(const std::string& userId);
    boost::shared_ptr<std::string> getPassword() const;
    void setPassword(const std::string& password);

private:
    boost::shared_ptr<std::string> address_;

public:
    // Read and written directly.
    int port = 0;

private:
    boost::shared_ptr<std::string> userId_;
    boost::shared_ptr<std::string> password_;
};

}  // namespace ostra
