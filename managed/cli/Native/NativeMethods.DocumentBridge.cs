using System;
using System.Runtime.InteropServices;

namespace libqorvwbWrapper.Native
{
    // A string that the glue lends for the duration of a callback.
    [StructLayout(LayoutKind.Sequential)]
    internal struct LentText
    {
        internal IntPtr Text;
        internal int Size;

        internal string Read()
        {
            return Utf8UnicodeConverter.ToUnicode(Text, Size);
        }
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct LentPageSummary
    {
        internal LentText ID;
        internal LentText Content;
        internal LentText ContentType;
        internal float Height;
        internal float Width;
    }

    // The core's subscribed-document data, lent for the duration of the callback.
    [StructLayout(LayoutKind.Sequential)]
    internal struct LentSubscribedDocument
    {
        internal int IsPublished;
        internal LentText PublishedPage;
        internal IntPtr PageSummaries;
        internal int Count;
    }

    internal static partial class NativeMethods
    {
        [StructLayout(LayoutKind.Sequential)]
        internal struct DocumentBridgeFunctions
        {
            internal IntPtr Box;
            internal IntPtr BoxCount;
            internal IntPtr FloatValue;
            internal IntPtr IntValue;
            internal IntPtr Subscribed;
            internal IntPtr TextList;
        }

        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        internal delegate void BoxFunction(IntPtr handle, IntPtr box);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        internal delegate void BoxCountFunction(IntPtr handle, IntPtr box, uint count);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        internal delegate void FloatFunction(IntPtr handle, float value);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        internal delegate void IntFunction(IntPtr handle, int value);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        internal delegate void SubscribedFunction(IntPtr handle, IntPtr data);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        internal delegate void TextListFunction(IntPtr handle, LentText text, IntPtr texts, int count);

        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_document_bridge_register(ref DocumentBridgeFunctions functions);
    }
}
