using System;
using System.IO;
using System.Linq;
using System.Reflection;
using NUnit.Framework;

namespace libqorvwbWrapper.Tests
{
    // What the client shows without a server: its interface's order, its
    // reason codes, the logging switch and the wrappers made without items.
    [TestFixture]
    public class ClientSurfaceTests
    {
        [Test]
        public void TheInterfaceDeclaresItsMembersInTheirOrder()
        {
            string[] events =
            {
                "OnColdDocumentListUpdateSuccess", "OnColdDocumentListUpdateFailed", "OnHotDocumentListUpdate",
                "OnWillOpenDocumentRecieve", "OnOpenDocumentSuccess", "OnOpenDocumentFailed", "OnPublishDocumentSuccess",
                "OnPublishDocumentFailed", "OnUnpublishDocumentSuccess", "OnUnpublishDocumentFailed", "OnDeleteDocumentSuccess",
                "OnDeleteDocumentFailed", "OnOpenSketchBookSuccess", "OnOpenSketchBookFailed", "OnRemoveFromServerSuccess",
                "OnRemoveFromServerFailed", "OnBecomePublisher", "OnDisconnectToLiveServer", "OnConnectFailedToLiveServer",
                "OnNoticeDocumentCreationFailed",
            };
            string[] methods =
            {
                "ConnectToLiveServer", "ReconnectToLiveServer", "ConnectToPotalServer", "DisconnectToPortalServer",
                "SetProxySetting", "UpdateColdDocumentList", "DocumentUploadRequest", "HandWritingRequest",
                "OpenDocumentRequest", "StartShareDocumentRequest", "UnshareDocumentRequest", "DeleteDocumentRequest",
                "StartSketchBook", "CloseWhiteboardConnection",
            };
            var expected = events.SelectMany(e => new[] { "add_" + e, "remove_" + e }).Concat(methods);
            var declared = typeof(ILibWBClient).GetMethods().OrderBy(m => m.MetadataToken).Select(m => m.Name);
            Assert.That(declared, Is.EqualTo(expected));
            Assert.That(events.All(e => typeof(LibWBClient).GetNestedType(e + "Delegate") != null), Is.True);
            Assert.That(typeof(LibWBClient).GetNestedTypes().Count(t => t.IsSubclassOf(typeof(Delegate))), Is.EqualTo(22));
        }

        [Test]
        public void TheReasonCodesHoldTheCoresTexts()
        {
            var expected = new[]
            {
                "CONNECT_FAILED_UNDERLYING_TRANSPORT=404", "CONNECT_FAILED_TIMEOUT=408", "CONNECT_FAILED_GROBAL=500",
                "CONNECT_CLOSE_GROBAL=600", "CONNECT_CLOSE_UNDERLYING_TRANSPORT=700", "CLOSE_FROM_SEREVER_SUCCESS=200",
                "CLOSE_FROM_SEREVER_INCORRECT_RESPONSE=400", "CLOSE_FROM_SEREVER_TOKEN_ABNORMALITY=403",
                "CLOSE_FROM_SEREVER_SERVER_ERROR=500", "CLOSE_FROM_GLOBAL_ERROR=600",
                "DOCUMENT_UPLOAD_FAILED_HTTP_REQUEST_SEND_FAILED=400", "DOCUMENT_UPLOAD_FAILED_UNSUPPORTED_FILE_FORMAT=415",
                "DOCUMENT_UPLOAD_FAILED_FILE_SIZE_OVER=416", "DOCUMENT_UPLOAD_FAILEDD_PORTAL_INTERNAL_ERROR=500",
                "DOCUMENT_UPLOAD_FAILED_HTTP_RESPONSE_PARSE_FAILED=506", "DOCUMENT_UPLOAD_FAILED_RESPONSE_MSG_PARSE_FAILED=600",
                "DOCUMENT_CREATION_FAILED_UNKNOWN=80000", "DOCUMENT_CREATION_FAILED_LIBREOFFICE_ERROR=80101",
                "DOCUMENT_CREATION_FAILED_PDFTOVAIRO_ERROR=80201", "DOCUMENT_CREATION_FAILED_PDFINFO_ERROR=80301",
                "DOCUMENT_CREATION_FAILED_TOO_MANY_PAGES=81001",
            };
            var fields = typeof(WBErrrorDefinitionsCli).GetFields(BindingFlags.Public | BindingFlags.Static)
                .Where(f => f.IsInitOnly).Select(f => f.Name + "=" + f.GetValue(null));
            Assert.That(fields, Is.EquivalentTo(expected));
            Assert.That(typeof(WBErrrorDefinitionsCli).GetConstructors(), Is.Empty);
        }

        [Test]
        public void InitializeStartsFileLoggingOnlyWithBothLimitsPositive()
        {
            string folder = Path.Combine(Path.GetTempPath(), "qorvwb-log-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(folder);
            try
            {
                var cases = new[]
                {
                    new { Size = 0, Count = 5, Logs = false },
                    new { Size = 1 << 20, Count = 0, Logs = false },
                    new { Size = 1 << 20, Count = 2, Logs = true },
                };
                foreach (var c in cases)
                {
                    Assert.That(LibWBClient.Initialize(folder, c.Size, c.Count, WhiteboardLogLevel_tag.WB_LOG_LEVEL_INFO), Is.True);
                    // A client's creation writes to the log.
                    using (var host = new ManagedHost("logger")) { }
                    LibWBClient.Uninitialize();
                    Assert.That(Directory.GetFiles(folder, "N7MiniWBLog*").Any(), Is.EqualTo(c.Logs), c.Size + " " + c.Count);
                }
            }
            finally
            {
                LibWBClient.Initialize(folder, 0, 0, WhiteboardLogLevel_tag.WB_LOG_LEVEL_OFF);
                Directory.Delete(folder, true);
            }
        }

        [Test]
        public void AColdItemWithoutAnItemAnswersEmpty()
        {
            using (var item = new ColdDocumentItemCli())
            {
                Assert.That(new object[] { item.DocumentID, item.Title, item.Owner, item.IsOwner, item.IsPublic, item.Timestamp, item.GetThumbnail() },
                    Is.EqualTo(new object[] { "", "", "", false, false, 0UL, false }));
                item.Visit();
            }
        }

        [Test]
        public void ListsMadeWithoutAListAreEmpty()
        {
            var hot = new HotDocumentItemListCli(null);
            var cold = new ColdDocumentItemListCli(null);
            Assert.That(new object[] { hot.Count, hot[0], hot.Count(), cold.Count, cold[0], cold.Count() },
                Is.EqualTo(new object[] { 0, null, 0, 0, null, 0 }));
            Assert.That(new HotDocumentItemListCli().Count + new ColdDocumentItemListCli().Count, Is.EqualTo(0));
        }

        [Test]
        public void TheFrontEndsOwnClassesRaiseOnlyWhatTheyAreTold()
        {
            var request = new WBThumbnailDLRequestCli();
            var heard = new System.Collections.Generic.List<string>();
            request.OnThumbnailDLComplete += t => heard.Add("complete " + t.Size + " " + t.Data[1]);
            request.OnThumbnailDLFailed += () => heard.Add("failed");
            var bytes = System.Runtime.InteropServices.Marshal.AllocHGlobal(3);
            try
            {
                System.Runtime.InteropServices.Marshal.Copy(new byte[] { 1, 2, 3 }, 0, bytes, 3);
                request.NotifyThumbnailDLComplete(new ThumbnailCli(bytes, 3));
            }
            finally
            {
                System.Runtime.InteropServices.Marshal.FreeHGlobal(bytes);
            }
            request.NotifyThumbnailDLFailed();
            var task = new WBDocumnetUploadTaskEventCli();
            task.OnDocumentUploadStart += () => heard.Add("start");
            task.OnDocumentConvertFailed += () => heard.Add("convert failed");
            task.NotifyDocumentUploadStart();
            task.NotifyDocumentConvertFailed();
            task.NotifyDocumentConvertEnd();
            Assert.That(heard, Is.EqualTo(new[] { "complete 3 2", "failed", "start", "convert failed" }));
            Assert.Throws<ArgumentNullException>(() => new ThumbnailCli(IntPtr.Zero, 1));
        }
    }
}
