using System;
using System.Runtime.InteropServices;

namespace libqorvwbWrapper.Native
{
    internal static partial class NativeMethods
    {
        internal const int LayerCanvas = 0, LayerTemp = 1, LayerOverlay = 2, LayerOverlayTemp = 3, LayerBackground = 4;

        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_page_editor_undo(BoxHandle box);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_page_editor_clear_canvas(BoxHandle box);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_page_editor_id(BoxHandle box, out IntPtr text, out int size);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_page_editor_size(BoxHandle box, out float height, out float width);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_page_editor_scale(BoxHandle box, out float scale);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_page_editor_location(BoxHandle box, out WBFloatPoint location);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_page_editor_layer(BoxHandle box, int layer, out BoxHandle canvas);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_page_editor_connect_change_scale(BoxHandle box, IntPtr callback, out ConnectionHandle connection);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_page_editor_connect_change_transform(BoxHandle box, IntPtr callback, out ConnectionHandle connection);

        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_viewer_canvas_annotations(BoxHandle box, out BoxListHandle list);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_viewer_canvas_connect_add_annotation(BoxHandle box, IntPtr callback, out ConnectionHandle connection);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_viewer_canvas_connect_remove_annotation(BoxHandle box, IntPtr callback, out ConnectionHandle connection);

        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_box_share(IntPtr box, out BoxHandle copy);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_box_list_size(BoxListHandle list, out int size);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_box_list_at(BoxListHandle list, int index, out BoxHandle box);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern void qorvwbcli_box_list_release(IntPtr list);
    }
}
