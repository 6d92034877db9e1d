namespace libqorvwbWrapper
{
    // A page removal as three IDs.
    public class PageRemoveCli
    {
        internal PageRemoveCli(byte[] documentID, byte[] pageID, byte[] currentPageID)
        {
            DocumentID = Utf8UnicodeConverter.ToUnicode(documentID);
            PageID = Utf8UnicodeConverter.ToUnicode(pageID);
            CurrentPageID = Utf8UnicodeConverter.ToUnicode(currentPageID);
        }

        public string DocumentID { get; }

        public string PageID { get; }

        public string CurrentPageID { get; }
    }
}
