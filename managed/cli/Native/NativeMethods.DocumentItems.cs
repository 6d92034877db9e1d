using System;
using System.Runtime.InteropServices;

namespace libqorvwbWrapper.Native
{
    internal static partial class NativeMethods
    {
        internal const int ItemDocumentID = 0, ItemTitle = 1, ItemOwner = 2;

        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_item_text(BoxHandle item, int which, out IntPtr text, out int size);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_hot_item_state(BoxHandle item, out int state);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_hot_item_connect_state(BoxHandle item, IntPtr callback, out ConnectionHandle connection);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_cold_item_flags(BoxHandle item, out int isOwner, out int isPublic, out uint timestamp,
            out int type);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_hot_item_thumbnail(BoxHandle item, IntPtr callback, out BoxHandle thumbnail);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_cold_item_thumbnail(BoxHandle item, IntPtr callback, out BoxHandle thumbnail);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_cold_thumbnail_get(BoxHandle thumbnail);
    }
}
