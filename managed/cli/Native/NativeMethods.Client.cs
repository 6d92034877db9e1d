using System;
using System.Runtime.InteropServices;

namespace libqorvwbWrapper.Native
{
    internal static partial class NativeMethods
    {
        internal const int EventHotDocumentListUpdate = 0, EventNoticeDocumentList = 1, EventNoticeDocumentCreated = 2,
            EventNoticeDocumentCreationFailed = 3, EventWillOpenDocument = 4, EventOpenDocument = 5,
            EventDeleteDocument = 6, EventBecomePublisher = 7, EventDisconnect = 8, EventConnectFailed = 9;

        internal const int RequestOpenDocument = 0, RequestStartShare = 1, RequestUnshare = 2, RequestDeleteDocument = 3,
            RequestStartSketchBook = 4, RequestRemoveFromServer = 5;

        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_client_create(IntPtr dispatcher, IntPtr downloader, out BoxHandle client);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_client_set_event_sink(BoxHandle client, IntPtr startShare, IntPtr willPublish,
            IntPtr unshare, IntPtr downloader, out BoxHandle sink);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_client_connect(BoxHandle client, int clientEvent, IntPtr callback);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_client_set_proxy(BoxHandle client, byte[] address, int addressSize, byte[] port,
            int portSize, byte[] id, int idSize, byte[] password, int passwordSize);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_client_connect_live(BoxHandle client, byte[] uri, int uriSize, byte[] conferenceID,
            int conferenceSize, byte[] token, int tokenSize, byte[] participantID, int participantSize, out int answer);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_client_reconnect_live(BoxHandle client, out int answer);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_client_connect_portal(BoxHandle client, byte[] uri, int uriSize,
            byte[] conferenceID, int conferenceSize, byte[] token, int tokenSize);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_client_disconnect_portal(BoxHandle client);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_client_upload(BoxHandle client, IntPtr callback, byte[] fileName, int nameSize,
            byte[] filePath, int pathSize, out int answer);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_client_listen_to_document_create(BoxHandle client, byte[] documentID, int size,
            out int answer);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_client_hand_writing(BoxHandle client, out int answer);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_client_request(BoxHandle client, int request, IntPtr callback, byte[] documentID,
            int size, out int answer);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_client_update_cold_list(BoxHandle client, IntPtr callback);

        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_log_set_level(int level);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_log_start(byte[] path, uint maxSize, uint maxCount, out int answer);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_log_stop();
    }
}
