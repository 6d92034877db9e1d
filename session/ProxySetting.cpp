/*
 * Keeps the proxy's address, user id and password as separately allocated strings and copies them
 * on the way in and out. A string obtained from a getter therefore keeps its text when a setter
 * runs later.
 */
#include "session/ProxySetting.h"

#include <boost/make_shared.hpp>

namespace ostra {

namespace {

boost::shared_ptr<std::string> copyOf(const std::string& text)
{
    return boost::make_shared<std::string>(text);
}

}  // namespace

// Each pointer starts at an empty string, not null, because the getters dereference it without a
// check.
ProxySetting::ProxySetting()
    : address_(copyOf(std::string())), userId_(copyOf(std::string())), password_(copyOf(std::string()))
{
}

boost::shared_ptr<std::string> ProxySetting::getAddress() const { return copyOf(*address_); }
void ProxySetting::setAddress(const std::string& address) { address_ = copyOf(address); }
boost::shared_ptr<std::string> ProxySetting::getUserId() const { return copyOf(*userId_); }
void ProxySetting::setUserId(const std::string& userId) { userId_ = copyOf(userId); }
boost::shared_ptr<std::string> ProxySetting::getPassword() const { return copyOf(*password_); }
void ProxySetting::setPassword(const std::string& password) { password_ = copyOf(password); }

}  // namespace ostra
