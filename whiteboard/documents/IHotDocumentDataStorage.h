#pragma once

#include "common/Event.h"
#include "common/Export.h"
#include "whiteboard/documents/IHotDocumentItem.h"

#include <boost/shared_ptr.hpp>

#include <list>

namespace ostra::core::whiteboard {

using HotDocumentList = std::list<boost::shared_ptr<IHotDocumentItem>>;
using HotDocumentListEvent = utils::Event<void(boost::shared_ptr<HotDocumentList>)>;

// The conference's documents and the uploads in progress. The wrapper calls
// these operations by position, so their order is fixed.
class QORVWB_API IHotDocumentDataStorage {
public:
    IHotDocumentDataStorage();
    IHotDocumentDataStorage(const IHotDocumentDataStorage&);
    IHotDocumentDataStorage& operator=(const IHotDocumentDataStorage&);
    virtual ~IHotDocumentDataStorage();

    // A new list: the conference's documents in the server's order, then the
    // uploads in the order of their keys.
    virtual boost::shared_ptr<HotDocumentList> getDocumentList() = 0;
    virtual HotDocumentListEvent& onDocumentListUpdate() = 0;
};

}  // namespace ostra::core::whiteboard
