#pragma once

#include "common/Export.h"
#include "whiteboard/documents/IColdDocumentItem.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ostra::core::whiteboard {

using ColdDocumentList = std::vector<boost::shared_ptr<IColdDocumentItem>>;

// The participant's personal documents as the portal last listed them. The
// wrapper calls these operations by position, so their order is fixed.
class QORVWB_API IColdDocumentDataStorage {
public:
    IColdDocumentDataStorage();
    IColdDocumentDataStorage(const IColdDocumentDataStorage&);
    IColdDocumentDataStorage& operator=(const IColdDocumentDataStorage&);
    virtual ~IColdDocumentDataStorage();

    // A new vector each call, never an empty pointer.
    virtual boost::shared_ptr<ColdDocumentList> getDocumentList() = 0;
};

}  // namespace ostra::core::whiteboard
