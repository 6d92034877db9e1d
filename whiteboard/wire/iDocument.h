#pragma once

#include "whiteboard/wire/iPage.h"

#include <string>
#include <vector>

namespace ostra::core::whiteboard {

class iDocument {
public:
    iDocument() = default;
    iDocument(const iDocument&) = default;
    iDocument(iDocument&&) = default;
    iDocument& operator=(const iDocument&) = default;
    iDocument& operator=(iDocument&&) = default;

    virtual void clear();
    virtual bool empty() const;
    virtual ~iDocument() = default;

    std::string title;
    std::string id;
    // Summary pages carry only id, background (the entry's "content"), size and contentType.
    std::vector<iPage> pageSummary;
};

}  // namespace ostra::core::whiteboard
