/*
 * Bundles the arguments of requests about a document or one of its pages: the identifiers and, for
 * operations, a type with its payload. The type travels as the text that wireNameOf finds for it.
 */
#pragma once

#include "common/KeyString.h"
#include "whiteboard/wire/IWBAnnotationOperation.h"
#include "whiteboard/wire/IWBPageOperationData.h"

#include <boost/shared_ptr.hpp>

#include <string>

// The arguments of the live-server requests.
namespace ostra::core::whiteboard {

// The numbers index the name table in wireNameOf, so a new value needs its name at the same
// position there.
enum WBPageOperationType_tag : int {
    WB_PAGE_OPERATION_ADD = 0,
    WB_PAGE_OPERATION_REMOVE = 1,
    WB_PAGE_OPERATION_FOCUS = 2,
    WB_PAGE_OPERATION_TRANSFORM = 3,
};

// Numbered independently of the page operations: ADD is 2 here but 0 there, so a number must not
// be carried from one enum to the other.
enum WBEditOperationType_tag : int {
    WB_EDIT_OPERATION_OWN = 0,
    WB_EDIT_OPERATION_RELEASE = 1,
    WB_EDIT_OPERATION_ADD = 2,
    WB_EDIT_OPERATION_REMOVE = 3,
    WB_EDIT_OPERATION_FOCUS = 4,
    WB_EDIT_OPERATION_TRANSFORM = 5,
    WB_EDIT_OPERATION_EDIT = 6,
};

// The "type" on the wire; nullptr for a value outside the table.
const char* wireNameOf(WBPageOperationType_tag type);
const char* wireNameOf(WBEditOperationType_tag type);

struct WBDocumentPageObject_tag {
    utils::key_string documentID;
    utils::key_string pageID;
};

struct WBDocumentRevisionObject_tag {
    utils::key_string documentID;
    std::string revision;
};

// The data pointer starts out null, so whoever builds the record has to set it.
struct WBPageOperationObject_tag {
    utils::key_string documentID;
    utils::key_string pageID;
    WBPageOperationType_tag type = WB_PAGE_OPERATION_ADD;
    // Never empty.
    boost::shared_ptr<IWBPageOperationData> data;
};

struct WBEditOperationObject_tag {
    utils::key_string documentID;
    utils::key_string pageID;
    WBEditOperationType_tag type = WB_EDIT_OPERATION_ADD;
    // Never empty.
    boost::shared_ptr<IWBAnnotationOperation> data;
};

}  // namespace ostra::core::whiteboard
