#pragma once

#include "whiteboard/annotations/IEditAnnotation.h"
#include "whiteboard/documents/IColdDocumentDataStorage.h"
#include "whiteboard/documents/IHotDocumentDataStorage.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace host {

// Short readable forms for the transcript.
std::string describeAnnotation(const boost::shared_ptr<ostra::core::whiteboard::IEditAnnotation>& annotation);
// The conference's documents as "ID "title" state, ..." (an upload by its title).
std::string describeList(const boost::shared_ptr<ostra::core::whiteboard::IHotDocumentDataStorage>& storage);
std::string describeList(const boost::shared_ptr<ostra::core::whiteboard::IColdDocumentDataStorage>& storage);

}  // namespace host
