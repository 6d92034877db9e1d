#pragma once

#include "whiteboard/wire/WBDoublePoint.h"
#include "whiteboard/wire/WBDoubleSize.h"
#include "whiteboard/wire/iAnnotation.h"

#include <string>
#include <vector>

namespace ostra::core::whiteboard {

class iPage {
public:
    iPage() = default;
    iPage(const iPage&) = default;
    iPage(iPage&&) = default;
    iPage& operator=(const iPage&) = default;
    iPage& operator=(iPage&&) = default;

    // Keeps scale and position: they belong to the page's view, not its content.
    virtual void clear();
    virtual bool empty() const;
    virtual ~iPage() = default;

    std::string id;
    std::string background;
    std::string contentType;
    std::string memo;
    WBDoubleSize size;
    double scale = 0;
    WBDoublePoint position;
    std::vector<iAnnotation> annotations;
};

}  // namespace ostra::core::whiteboard
