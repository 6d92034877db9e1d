using System;
using System.Collections.Generic;
using System.Linq;
using System.Threading;
using libqorvwbWrapper.Wpf;
using Qorvwb.Testing;

namespace libqorvwbWrapper.Tests
{
    // What a front end heard, in order, and whether on its user-interface
    // thread.
    internal sealed class Journal
    {
        private readonly List<string> m_Entries = new List<string>();
        private readonly Dispatcher m_Ui;
        private readonly List<string> m_OffUi = new List<string>();

        internal Journal(Dispatcher ui)
        {
            m_Ui = ui;
        }

        internal void Add(string entry)
        {
            lock (m_Entries)
            {
                m_Entries.Add(entry);
                if (!m_Ui.CheckAccess())
                {
                    m_OffUi.Add(entry);
                }
            }
        }

        internal List<string> Entries
        {
            get
            {
                lock (m_Entries)
                {
                    return new List<string>(m_Entries);
                }
            }
        }

        // The entries heard off the user-interface thread.
        internal List<string> OffUi
        {
            get
            {
                lock (m_Entries)
                {
                    return new List<string>(m_OffUi);
                }
            }
        }

        internal bool WaitFor(string entry)
        {
            return WaitUntil(() => Entries.Contains(entry));
        }

        internal bool WaitForStart(string prefix)
        {
            return WaitUntil(() => Entries.Any(e => e.StartsWith(prefix, StringComparison.Ordinal)));
        }

        internal static bool WaitUntil(Func<bool> condition)
        {
            DateTime deadline = DateTime.UtcNow.AddSeconds(10);
            while (!condition())
            {
                if (DateTime.UtcNow > deadline)
                {
                    return false;
                }
                Thread.Sleep(5);
            }
            return true;
        }
    }

    // A front end: its own user-interface thread, a client made and driven
    // on it, and every event, sink notice and download written to a journal.
    internal sealed class ManagedHost : IDisposable, IWBEventSinkCli, IDownloaderCli
    {
        internal readonly Dispatcher Ui = new Dispatcher();
        internal readonly Journal Journal;
        internal readonly List<DocumentEditorCli> Editors = new List<DocumentEditorCli>();
        internal readonly List<DownloadCallbackDelegate> Downloads = new List<DownloadCallbackDelegate>();
        internal HotDocumentItemListCli LastHotList;
        internal ColdDocumentItemListCli LastColdList;
        internal LibWBClient Client;
        // What the front end does with each shared document's editor, after the journal has it.
        internal Action<DocumentEditorCli> Sharing = editor => { };

        internal ManagedHost(string participantID, bool withSink = true)
        {
            ParticipantID = participantID;
            Journal = new Journal(Ui);
            OnUi(() =>
            {
                Client = new LibWBClient(new EventISinkClis { iWBEventSinkCli = withSink ? this : null }, this, Ui);
                Subscribe(Client);
            });
        }

        internal string ParticipantID { get; }

        internal void OnUi(Action work)
        {
            Ui.Invoke(work);
        }

        internal T OnUi<T>(Func<T> work)
        {
            return (T)Ui.Invoke(work);
        }

        // Joins the conference and waits for its document list.
        internal void Join(ConferencePeer peer)
        {
            bool accepted = OnUi(() => Client.ConnectToLiveServer(peer.Url, "conf1", "token-" + ParticipantID, ParticipantID));
            if (!accepted || !Journal.WaitForStart("list d1:P,d2:S,d3:S"))
            {
                throw new InvalidOperationException("no document list: " + string.Join(" | ", Journal.Entries));
            }
        }

        // Asks the portal for the personal documents and waits for the list,
        // whose first item is the one given.
        internal void FetchColdList(PortalProcess portal, string firstID)
        {
            OnUi(() =>
            {
                Client.ConnectToPotalServer(portal.Url, "conf1", "portal-token");
                Client.UpdateColdDocumentList();
            });
            if (!Journal.WaitForStart("cold " + firstID))
            {
                throw new InvalidOperationException("no personal documents: " + string.Join(" | ", Journal.Entries));
            }
        }

        internal static string Describe(HotDocumentItemListCli list)
        {
            const string states = "?USP";
            return string.Join(",", list.Select(i => (i.State == WBHotDocumentState_tag.WB_HOT_DOCUMENT_STATE_UPLOADING ? i.Title : i.DocumentID) +
                ":" + states[(int)i.State & 3]));
        }

        public void OnStartShareDocument(DocumentEditorCli editor)
        {
            lock (Editors)
            {
                Editors.Add(editor);
            }
            Journal.Add("share");
            Sharing(editor);
        }

        public void OnWillPublishRecieved(string documentID)
        {
            Journal.Add("willPublish " + documentID);
        }

        public void OnUnShareDocument(string documentID)
        {
            Journal.Add("unshare " + documentID);
        }

        public void Download(string url, string dirName, DownloadCallbackDelegate callback)
        {
            lock (Downloads)
            {
                Downloads.Add(callback);
            }
            Journal.Add("download " + url + " " + dirName);
        }

        public void Dispose()
        {
            OnUi(() => Client.Dispose());
            Ui.InvokeShutdown();
        }

        private void Subscribe(LibWBClient client)
        {
            Journal j = Journal;
            client.OnHotDocumentListUpdate += l =>
            {
                LastHotList = l;
                j.Add("list " + Describe(l));
            };
            client.OnColdDocumentListUpdateSuccess += l =>
            {
                LastColdList = l;
                j.Add("cold " + string.Join(",", l.Select(i => i.DocumentID)));
            };
            client.OnColdDocumentListUpdateFailed += () => j.Add("cold failed");
            client.OnWillOpenDocumentRecieve += (o, n) => j.Add("willOpen " + o + " " + n);
            client.OnOpenDocumentSuccess += () => j.Add("open true");
            client.OnOpenDocumentFailed += () => j.Add("open false");
            client.OnPublishDocumentSuccess += () => j.Add("publish true");
            client.OnPublishDocumentFailed += () => j.Add("publish false");
            client.OnUnpublishDocumentSuccess += () => j.Add("unpublish true");
            client.OnUnpublishDocumentFailed += () => j.Add("unpublish false");
            client.OnDeleteDocumentSuccess += () => j.Add("delete true");
            client.OnDeleteDocumentFailed += () => j.Add("delete false");
            client.OnOpenSketchBookSuccess += () => j.Add("sketchbook true");
            client.OnOpenSketchBookFailed += () => j.Add("sketchbook false");
            client.OnRemoveFromServerSuccess += () => j.Add("remove true");
            client.OnRemoveFromServerFailed += () => j.Add("remove false");
            client.OnBecomePublisher += () => j.Add("publisher");
            client.OnDisconnectToLiveServer += r => j.Add("disconnect " + r);
            client.OnConnectFailedToLiveServer += r => j.Add("connectFailed " + r);
            client.OnNoticeDocumentCreationFailed += (r, t) => j.Add("creationFailed " + r + " " + t);
        }
    }
}
