#pragma once

#include "common/KeyString.h"
#include "whiteboard/wire/iDocument.h"
#include "whiteboard/wire/iPage.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ostra::core::whiteboard::portal {

// One personal document as the portal lists it.
struct GetPersonalDocumentList_tag {
    std::string documentID;
    std::string title;
    std::string owner;
    bool isOwner = false;
    bool isPublic = false;
    std::uint32_t timestamp = 0;
};

}  // namespace ostra::core::whiteboard::portal

// What the callers of the portal's actions receive: "200" or a reason code,
// the portal's description, and the payload only on success.
namespace ostra::core::whiteboard::portal::server {

struct PSGetPersonalDocumentList_tag {
    std::string status;
    std::string description;
    std::vector<boost::shared_ptr<GetPersonalDocumentList_tag>> documents;
};

struct PSGetDocumentData_tag {
    std::string status;
    std::string description;
    iDocument document;
    std::vector<iPage> pages;
};

struct PSAddDocument_tag {
    std::string status;
    std::string description;
    utils::key_string documentID;
    std::string title;
};

}  // namespace ostra::core::whiteboard::portal::server
