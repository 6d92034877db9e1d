#pragma once

#include "whiteboard/wire/WBDoublePoint.h"
#include "whiteboard/wire/WBDoubleSize.h"

#include <picojson.h>

#include <cstdint>
#include <string>

// An annotation as the live server sends it.
class iAnnotationBase {
public:
    virtual void clear() = 0;
    virtual bool empty() const = 0;
    virtual ~iAnnotationBase() = default;

    std::int32_t type = -1;
    std::string id;
    ostra::core::whiteboard::WBDoublePoint position;
    ostra::core::whiteboard::WBDoubleSize size;
    std::uint32_t color = 0;
    double weight = 0;
    std::int32_t zOrder = 0;
    std::uint32_t revision = 0;

protected:
    iAnnotationBase() = default;
    iAnnotationBase(const iAnnotationBase&) = default;
    iAnnotationBase(iAnnotationBase&&) = default;
    iAnnotationBase& operator=(const iAnnotationBase&) = default;
    iAnnotationBase& operator=(iAnnotationBase&&) = default;

    void clearBase();
};

namespace ostra::core::whiteboard {

class iAnnotation : public iAnnotationBase {
public:
    void clear() override;
    bool empty() const override;

    // The kind's own "data" member exactly as sent.
    picojson::value data{std::string()};
};

// One entry of an incoming transform: only id, position, size and revision count.
class EditTransformAnnotation : public iAnnotationBase {
public:
    EditTransformAnnotation() = default;
    // Read as the other readers of DocumentModelReader.h read (and defined there).
    explicit EditTransformAnnotation(const picojson::value& json);

    void clear() override;
    bool empty() const override;
};

}  // namespace ostra::core::whiteboard
