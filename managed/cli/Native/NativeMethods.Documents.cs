using System;
using System.Runtime.InteropServices;

namespace libqorvwbWrapper.Native
{
    internal static partial class NativeMethods
    {
        internal const int PointerScrollWheel = 0, PointerDown = 1, PointerDraggedDelta = 2, PointerUp = 3,
            PointerEnter = 4, PointerExit = 5, PointerMove = 6;

        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_pointer(BoxHandle box, int input, WBFloatPoint point, uint flags);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_change_scale(BoxHandle box, float scale);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_change_page(BoxHandle box, byte[] id, int size);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_set_tool(BoxHandle box, int tool);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_set_shape_tool(BoxHandle box, int shape);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_set_color(BoxHandle box, uint rgba);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_set_weight(BoxHandle box, float weight);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_set_font_size(BoxHandle box, float fontSize);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_next_page(BoxHandle box);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_prev_page(BoxHandle box);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_subscribe(BoxHandle box, byte[] id, int size);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_add_page(BoxHandle box);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_remove_pages(BoxHandle box, byte[] texts, int[] sizes, int count);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_page_scale(BoxHandle box, out float scale);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_current_page_number(BoxHandle box, out uint number);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_max_page_number(BoxHandle box, out uint number);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_page_editors(BoxHandle box, out BoxListHandle list);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_initialize(BoxHandle box);

        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_connect_change_page(BoxHandle box, IntPtr callback, out ConnectionHandle connection);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_set_destroy_tool_callback(BoxHandle box, IntPtr callback, out ConnectionHandle connection);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_set_completed_initialization_handler(BoxHandle box, IntPtr callback, out ConnectionHandle connection);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_connect_subscribe_document(BoxHandle box, IntPtr callback, out ConnectionHandle connection);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_connect_page_added(BoxHandle box, IntPtr callback, out ConnectionHandle connection);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_editor_connect_page_removed(BoxHandle box, IntPtr callback, out ConnectionHandle connection);
    }
}
