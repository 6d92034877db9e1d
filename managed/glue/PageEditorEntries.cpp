// The page editor's and the viewer canvas's operations and events, for their
// wrappers.
#include "managed/glue/Box.h"
#include "managed/glue/BoxList.h"
#include "managed/glue/Connect.h"
#include "managed/glue/DocumentCallbacks.h"
#include "managed/glue/OutText.h"
#include "managed/glue/PageEditorApi.h"

using namespace libqorvwbWrapper::glue;
using namespace ostra::core::whiteboard;

namespace {

// The shared pointer returned is a temporary in the entries below, so it holds the editor until
// the whole expression, the call on the editor included, is over.
boost::shared_ptr<IPageEditor> page(const qorvwbcli_box* box)
{
    return unbox<IPageEditor>(box);
}

boost::shared_ptr<IViewerCanvas> layerOf(IPageEditor& editor, int32_t layer)
{
    // The number comes from outside C++ and may be anything: 4 gives the background canvas, while
    // 5 or -1 matches no case and falls through to the throw.
    switch (layer) {
    case QORVWBCLI_LAYER_CANVAS: return editor.getCanvas();
    case QORVWBCLI_LAYER_TEMP: return editor.getTempCanvas();
    case QORVWBCLI_LAYER_OVERLAY: return editor.getOverlayCanvas();
    case QORVWBCLI_LAYER_OVERLAY_TEMP: return editor.getOverlayTempCanvas();
    case QORVWBCLI_LAYER_BACKGROUND: return editor.getBackgroundCanvas();
    }
    throw GlueError(QORVWBCLI_NULL_ARGUMENT, "unknown layer");
}

using AnnotationCallback = CallbackCliWrapper<void(boost::shared_ptr<IEditAnnotation>)>;

}  // namespace

extern "C" {

QORVWBCLI_API qorvwbcli_status qorvwbcli_page_editor_undo(const qorvwbcli_box* box)
{
    // The work runs in a lambda so that guarded can turn its outcome into a status; no exception
    // may cross the C boundary.
    return guarded([&] { page(box)->undo(); });
}

QORVWBCLI_API qorvwbcli_status qorvwbcli_page_editor_clear_canvas(const qorvwbcli_box* box)
{
    return guarded([&] { page(box)->clearCanvas(); });
}

QORVWBCLI_API qorvwbcli_status qorvwbcli_page_editor_id(const qorvwbcli_box* box, const char** text, int32_t* size)
{
    return guarded([&] { putText(page(box)->getID(), text, size); });
}

QORVWBCLI_API qorvwbcli_status qorvwbcli_page_editor_size(const qorvwbcli_box* box, float* height, float* width)
{
    return guarded([&] {
        // Both out pointers go through required before the editor is asked, and both are written
        // after getSize has returned, so a throw on the way leaves neither of them changed.
        auto& outHeight = required(height);
        auto& outWidth = required(width);
        const WBFloatSize size = page(box)->getSize();
        outHeight = size.height;
        outWidth = size.width;
    });
}

QORVWBCLI_API qorvwbcli_status qorvwbcli_page_editor_scale(const qorvwbcli_box* box, float* scale)
{
    // In an assignment C++17 evaluates the right side first, so the editor is asked before the out
    // pointer is looked at.
    return guarded([&] { required(scale) = page(box)->getScale(); });
}

QORVWBCLI_API qorvwbcli_status qorvwbcli_page_editor_location(const qorvwbcli_box* box, qorvwbcli_point* location)
{
    return guarded([&] {
        const WBFloatPoint at = page(box)->getLocation();
        required(location) = {at.x, at.y};
    });
}

QORVWBCLI_API qorvwbcli_status qorvwbcli_page_editor_layer(const qorvwbcli_box* box, int32_t layer,
                                                           qorvwbcli_box** canvas)
{
    return guarded([&] {
        // The out pointer comes first: if required rejects it, no new box exists yet that nobody
        // could release.
        auto& out = required(canvas);
        out = newBox(layerOf(*page(box), layer));
    });
}

QORVWBCLI_API qorvwbcli_status qorvwbcli_page_editor_connect_change_scale(const qorvwbcli_box* box,
                                                                          qorvwbcli_handle callback,
                                                                          qorvwbcli_connection** connection)
{
    // The signature given here must suit the signal's slots. connectCallback makes the slot from
    // the handle, and the lambda only says which signal it joins.
    return connectCallback<void(float)>(callback, connection, [&](CallbackCliWrapper<void(float)> slot) {
        return page(box)->onChangeScale().connect(slot);
    });
}

QORVWBCLI_API qorvwbcli_status qorvwbcli_page_editor_connect_change_transform(const qorvwbcli_box* box,
                                                                              qorvwbcli_handle callback,
                                                                              qorvwbcli_connection** connection)
{
    // Same path as for the scale, but the slot receives a WBFloatPoint.
    return connectCallback<void(WBFloatPoint)>(callback, connection, [&](CallbackCliWrapper<void(WBFloatPoint)> slot) {
        return page(box)->onChangeTransform().connect(slot);
    });
}

QORVWBCLI_API qorvwbcli_status qorvwbcli_viewer_canvas_annotations(const qorvwbcli_box* box,
                                                                   qorvwbcli_box_list** list)
{
    return guarded([&] {
        // As with the layer's box, the out pointer is checked before the list is made, so that a
        // rejected call leaves no list behind.
        auto& out = required(list);
        out = newBoxList(unbox<IViewerCanvas>(box)->getAnnotations());
    });
}

QORVWBCLI_API qorvwbcli_status qorvwbcli_viewer_canvas_connect_add_annotation(const qorvwbcli_box* box,
                                                                              qorvwbcli_handle callback,
                                                                              qorvwbcli_connection** connection)
{
    // The box must hold a viewer canvas, such as one from qorvwbcli_page_editor_layer, and not the
    // page editor itself.
    return connectCallback<void(boost::shared_ptr<IEditAnnotation>)>(
        callback, connection,
        [&](AnnotationCallback slot) { return unbox<IViewerCanvas>(box)->onAddAnnotation().connect(slot); });
}

QORVWBCLI_API qorvwbcli_status qorvwbcli_viewer_canvas_connect_remove_annotation(const qorvwbcli_box* box,
                                                                                 qorvwbcli_handle callback,
                                                                                 qorvwbcli_connection** connection)
{
    // Removal has a signal of its own, so a wrapper that mirrors the annotations needs this
    // connection beside the one for additions.
    return connectCallback<void(boost::shared_ptr<IEditAnnotation>)>(
        callback, connection,
        [&](AnnotationCallback slot) { return unbox<IViewerCanvas>(box)->onRemoveAnnotation().connect(slot); });
}

}  // extern "C"
