using System;
using libqorvwbWrapper.Native;
using ostratools;

namespace libqorvwbWrapper
{
    // A thumbnail's result for the item wrapper that asked, while it lives.
    internal sealed class ThumbnailEventCallbackCli<TOwner> : WeakCallbackCli<TOwner, BoxHandle, bool> where TOwner : class
    {
        internal ThumbnailEventCallbackCli(TOwner owner, Action<TOwner, BoxHandle, bool> handler) : base(owner, handler) { }
    }

    // What both item wrappers share.
    internal static class DocumentItemGlue
    {
        // A success brings the thumbnail's page editor; a failure an empty box.
        internal static void RaiseThumbnail(BoxHandle pageEditor, bool success, Action<PageEditorCli> onSuccess, Action onFailed)
        {
            if (success)
            {
                var editor = new PageEditorCli(pageEditor);
                onSuccess(editor);
                return;
            }
            pageEditor.Dispose();
            onFailed();
        }

        // The thumbnail that a request made, kept by its item unless a handler
        // of the result that the request raised at once released the item.
        internal static bool Keep<T>(ref_shared_ptr<T> held, BoxHandle made, bool released)
        {
            if (released)
            {
                bool isSet = Wrappers.IsSet(made);
                made.Dispose();
                return isSet;
            }
            held.op_Assign(made);
            return (bool)held;
        }

        internal static string Text(BoxHandle item, int which)
        {
            IntPtr text;
            int size;
            GlueStatus.Check(NativeMethods.qorvwbcli_item_text(item, which, out text, out size));
            return Utf8UnicodeConverter.ToUnicode(text, size);
        }
    }
}
