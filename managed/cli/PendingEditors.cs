using libqorvwbWrapper.Native;
using ostratools;

namespace libqorvwbWrapper
{
    // Until the editor wrappers arrive: they hold their editor's box.
    public class DocumentEditorCli
    {
        internal readonly ref_shared_ptr<IDocumentEditor> Editor;

        internal DocumentEditorCli(BoxHandle editor, string documentID, IDownloaderCli downloader)
        {
            Editor = new ref_shared_ptr<IDocumentEditor>(editor);
        }
    }

    public class PageEditorCli
    {
        internal readonly ref_shared_ptr<IPageEditor> Editor;

        internal PageEditorCli(BoxHandle editor)
        {
            Editor = new ref_shared_ptr<IPageEditor>(editor);
        }
    }
}
