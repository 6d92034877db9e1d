#pragma once

#include "managed/glue/BoxApi.h"
#include "managed/glue/Guard.h"

#include "whiteboard/annotations/IBackgroundAnnotation.h"
#include "whiteboard/annotations/IEditAnnotation.h"
#include "whiteboard/annotations/IFreehandAnnotation.h"
#include "whiteboard/annotations/IPointerAnnotation.h"
#include "whiteboard/annotations/IShapeToolAnnotation.h"
#include "whiteboard/annotations/ITextAnnotation.h"
#include "client/IWBEventSink.h"
#include "client/WhiteboardClient.h"
#include "whiteboard/documents/IColdDocumentItem.h"
#include "whiteboard/documents/IColdThumbnail.h"
#include "whiteboard/documents/IDocumentEditor.h"
#include "whiteboard/documents/IHotDocumentItem.h"
#include "whiteboard/documents/IHotThumbnail.h"
#include "whiteboard/pages/IPageEditor.h"
#include "whiteboard/pages/IViewerCanvas.h"

#include <boost/shared_ptr.hpp>

// A native-heap shared pointer that a managed ownership box holds. Tagged
// rather than polymorphic, so that a box is checked by its kind alone and code
// built apart from the glue (its tests) can make one.
struct qorvwbcli_box {
    qorvwbcli_box_kind kind;
    // Holds the object as the kind's interface pointer, so that the cast back
    // gives exactly that pointer.
    boost::shared_ptr<void> sptr;
};

namespace libqorvwbWrapper::glue {

template <typename T>
struct BoxKindOf;

#define QORVWBCLI_BOX_KIND(Interface, Kind)                       \
    template <>                                                   \
    struct BoxKindOf<ostra::core::whiteboard::Interface> {        \
        static constexpr qorvwbcli_box_kind value = Kind;         \
    }

QORVWBCLI_BOX_KIND(IEditAnnotation, QORVWBCLI_BOX_EDIT_ANNOTATION);
QORVWBCLI_BOX_KIND(IBackgroundAnnotation, QORVWBCLI_BOX_BACKGROUND_ANNOTATION);
QORVWBCLI_BOX_KIND(IFreehandAnnotation, QORVWBCLI_BOX_FREEHAND_ANNOTATION);
QORVWBCLI_BOX_KIND(IPointerAnnotation, QORVWBCLI_BOX_POINTER_ANNOTATION);
QORVWBCLI_BOX_KIND(IShapeToolAnnotation, QORVWBCLI_BOX_SHAPE_TOOL_ANNOTATION);
QORVWBCLI_BOX_KIND(ITextAnnotation, QORVWBCLI_BOX_TEXT_ANNOTATION);
QORVWBCLI_BOX_KIND(IDocumentEditor, QORVWBCLI_BOX_DOCUMENT_EDITOR);
QORVWBCLI_BOX_KIND(IPageEditor, QORVWBCLI_BOX_PAGE_EDITOR);
QORVWBCLI_BOX_KIND(IViewerCanvas, QORVWBCLI_BOX_VIEWER_CANVAS);
QORVWBCLI_BOX_KIND(WhiteboardClient, QORVWBCLI_BOX_WHITEBOARD_CLIENT);
QORVWBCLI_BOX_KIND(IHotDocumentItem, QORVWBCLI_BOX_HOT_DOCUMENT_ITEM);
QORVWBCLI_BOX_KIND(IHotThumbnail, QORVWBCLI_BOX_HOT_THUMBNAIL);
QORVWBCLI_BOX_KIND(IColdDocumentItem, QORVWBCLI_BOX_COLD_DOCUMENT_ITEM);
QORVWBCLI_BOX_KIND(IColdThumbnail, QORVWBCLI_BOX_COLD_THUMBNAIL);

#undef QORVWBCLI_BOX_KIND

// The host's sink is the one interface outside the core's namespace.
template <>
struct BoxKindOf<IWBEventSink> {
    static constexpr qorvwbcli_box_kind value = QORVWBCLI_BOX_EVENT_SINK;
};

template <typename T>
qorvwbcli_box* newBox(boost::shared_ptr<T> held)
{
    return new qorvwbcli_box{BoxKindOf<T>::value, boost::shared_ptr<void>(std::move(held))};
}

// The held object of a box of T's kind, as a share that keeps it for the
// caller; refuses null, empty and other kinds.
template <typename T>
boost::shared_ptr<T> unbox(const qorvwbcli_box* box)
{
    const auto& checked = required(box);
    if (checked.kind != BoxKindOf<T>::value) {
        throw GlueError(QORVWBCLI_WRONG_KIND, "box of another kind");
    }
    if (!checked.sptr) {
        throw GlueError(QORVWBCLI_EMPTY_BOX, "empty box");
    }
    return boost::static_pointer_cast<T>(checked.sptr);
}

// Any annotation box as the interface that they all derive from.
boost::shared_ptr<ostra::core::whiteboard::IEditAnnotation> unboxEditAnnotation(const qorvwbcli_box* box);

}  // namespace libqorvwbWrapper::glue
