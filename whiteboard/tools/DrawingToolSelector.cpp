#include "whiteboard/tools/DrawingToolSelector.h"

#include "common/HostCall.h"
#include "whiteboard/tools/FreehandDrawTool.h"
#include "whiteboard/tools/HandTool.h"
#include "whiteboard/tools/PointerTool.h"
#include "whiteboard/tools/ShapeTool.h"
#include "whiteboard/tools/TextTool.h"

#include <utility>

namespace ostra::core::whiteboard {

DrawingToolSelector::DrawingToolSelector() = default;

DrawingToolSelector::~DrawingToolSelector()
{
    // The pointer is the one drawing the others see before it is done; its
    // reset only asks the session for the removal and fires nothing here.
    if (tool && toolType == WB_TOOL_TYPE_POINTER) {
        tool->reset();
    }
}

void DrawingToolSelector::release(std::unique_ptr<DrawingToolSelector> selector)
{
    if (!selector || !selector->calls.running()) {
        return;
    }
    ToolCalls& running = selector->calls;
    running.keepUntilReturned(std::shared_ptr<DrawingToolSelector>(std::move(selector)));
}

template <typename Change>
void DrawingToolSelector::enter(Change change)
{
    if (calls.running()) {
        calls.defer(std::move(change));
        return;
    }
    finished.clear();  // out of their calls now
    calls.run(change);
}

void DrawingToolSelector::setTool(WhiteboardToolType_tag type)
{
    enter([this, type] { changeType(type); });
}

// A shape tool that exists keeps its shape type; the next press uses the new one.
void DrawingToolSelector::setShapeTool(WhiteboardShapeToolType_tag type)
{
    enter([this, type] {
        changeType(WB_TOOL_TYPE_SHAPE);
        shapeType = type;
    });
}

void DrawingToolSelector::changeType(WhiteboardToolType_tag type)
{
    if (toolType != type && tool) {
        resetAndDestroy();
        utils::callHost("destroyToolCallback", destroyToolCallback, toolType);
    }
    toolType = type;
}

void DrawingToolSelector::setPageEditor(boost::shared_ptr<IPageEditor> editor)
{
    enter([this, editor = std::move(editor)] {
        pageEditor = editor;
        if (tool) {
            tool->onPageChange();
            resetAndDestroy();
        }
    });
}

void DrawingToolSelector::setDestroyToolCallback(DestroyToolCallback callback)
{
    destroyToolCallback = std::move(callback);
}

void DrawingToolSelector::mouseDown(const WBFloatPoint& point, std::uint32_t flags)
{
    enter([this, point, flags] { press(point, flags); });
}

void DrawingToolSelector::press(const WBFloatPoint& point, std::uint32_t flags)
{
    // Else a stroke or shape whose release went elsewhere would stay on the
    // temporary layer, never sent; a pointer or a text goes on.
    if (tool) {
        tool->releaseAtLastPoint();
    }
    switch (toolType) {
    case WB_TOOL_TYPE_FREE_HAND_DRAW:
        tool = std::make_unique<FreehandDrawTool>(pageEditor, color, weight);
        break;
    case WB_TOOL_TYPE_HAND:
        tool = std::make_unique<HandTool>(pageEditor, color, weight);
        break;
    case WB_TOOL_TYPE_SHAPE:
        tool = std::make_unique<ShapeTool>(pageEditor, color, weight, shapeType);
        break;
    case WB_TOOL_TYPE_NONE:
        tool.reset();
        break;
    default:
        break;
    }
    if (tool) {
        tool->mouseDown(point, flags);
    }
}

void DrawingToolSelector::mouseEnter(const WBFloatPoint& point)
{
    enter([this, point] {
        if (toolType == WB_TOOL_TYPE_POINTER) {
            // A pointer that never left the page would stay on the others' screens.
            if (tool) {
                tool->reset();
            }
            tool = std::make_unique<PointerTool>(pageEditor, color, weight);
        }
        if (tool) {
            tool->mouseEnter(point);
        }
    });
}

void DrawingToolSelector::mouseUp(const WBFloatPoint& point, std::uint32_t flags)
{
    enter([this, point, flags] { release(point, flags); });
}

void DrawingToolSelector::release(const WBFloatPoint& point, std::uint32_t flags)
{
    if (toolType == WB_TOOL_TYPE_TEXT && !tool && pageEditor) {
        tool = std::make_unique<TextTool>(pageEditor, color, fontSize, point, calls, [this] { finishText(); });
    }
    // No reset follows: a release ends what a tool draws, unless the tool
    // ignored it (a size that would overflow), and then the drawing goes on.
    if (tool) {
        tool->mouseUp(point, flags);
    }
}

void DrawingToolSelector::mouseDraggedDelta(const WBFloatPoint& delta, std::uint32_t flags)
{
    enter([this, delta, flags] {
        if (tool) {
            tool->mouseDraggedDelta(delta, flags);
        }
    });
}

void DrawingToolSelector::mouseMove(const WBFloatPoint& point)
{
    enter([this, point] {
        if (tool) {
            tool->mouseMove(point);
        }
    });
}

void DrawingToolSelector::mouseExit(const WBFloatPoint& point)
{
    enter([this, point] {
        if (!tool) {
            return;
        }
        tool->mouseExit(point);
        if (tool && toolType == WB_TOOL_TYPE_POINTER) {
            tool->reset();
        }
    });
}

ITool* DrawingToolSelector::getTool()
{
    return tool.get();
}

void DrawingToolSelector::resetAndDestroy()
{
    tool->reset();
    tool.reset();
}

void DrawingToolSelector::finishText()
{
    if (tool) {
        tool->reset();
        finished.push_back(std::move(tool));
    }
}

}  // namespace ostra::core::whiteboard
