using System;
using System.Runtime.InteropServices;

namespace libqorvwbWrapper.Native
{
    internal static partial class NativeMethods
    {
        internal const int MetricWeight = 0, MetricX = 1, MetricY = 2, MetricWidth = 3, MetricHeight = 4;

        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_annotation_type(BoxHandle box, out int type);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_annotation_id(BoxHandle box, out IntPtr text, out int size);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_annotation_color(BoxHandle box, out uint rgba);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_annotation_set_color(BoxHandle box, uint rgba);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_annotation_metric(BoxHandle box, int metric, out float value);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_annotation_set_weight(BoxHandle box, float weight);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_annotation_initial_point(BoxHandle box, out WBFloatPoint point);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_annotation_push(BoxHandle box, WBFloatPoint point);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_annotation_commit(BoxHandle box);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_annotation_cast(BoxHandle edit, out int type, out BoxHandle typed);

        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_background_path(BoxHandle box, out IntPtr text, out int size);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_background_set_path(BoxHandle box, byte[] text, int size);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_background_type(BoxHandle box, out int type);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_background_set_type(BoxHandle box, int type);

        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_freehand_points(BoxHandle box, out IntPtr points, out int count);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_pointer_current(BoxHandle box, out WBFloatPoint point);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_shape_type(BoxHandle box, out int type);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_text_text(BoxHandle box, out IntPtr text, out int size);

        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_editable_text_max_length(BoxHandle box, out uint length);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_editable_text_set_text(BoxHandle box, byte[] text, int size);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_editable_text_move_delta(BoxHandle box, WBFloatPoint delta);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_editable_text_reset_position(BoxHandle box);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_editable_text_cancel(BoxHandle box);

        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_annotation_connect_move(BoxHandle box, IntPtr callback, out ConnectionHandle connection);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_freehand_connect_add_point(BoxHandle box, IntPtr callback, out ConnectionHandle connection);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_shape_connect_resized(BoxHandle box, IntPtr callback, out ConnectionHandle connection);
    }
}
