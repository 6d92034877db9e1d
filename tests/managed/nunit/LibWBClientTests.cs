using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Threading;
using NUnit.Framework;
using Qorvwb.Testing;

namespace libqorvwbWrapper.Tests
{
    // The client against the conference and portal peers: each request's
    // answer reaches its event on the front end's user-interface thread.
    [TestFixture]
    public class LibWBClientTests : ClientPeers
    {
        [Test]
        public void JoiningHearsTheListAndTheSharedDocumentsEditorOnTheUiThread()
        {
            using (var alice = new ManagedHost("alice"))
            {
                alice.Join(m_Peer);
                Assert.That(alice.Journal.WaitFor("share"), Is.True);
                Assert.That(alice.Editors.Count, Is.EqualTo(1));
                Assert.That(alice.Journal.OffUi, Is.Empty);
            }
        }

        [Test]
        public void EachRequestIsAnsweredThroughItsEvent()
        {
            var cases = new[]
            {
                new { Request = (Func<LibWBClient, bool>)(c => c.StartShareDocumentRequest("d2")), Heard = "publish true" },
                new { Request = (Func<LibWBClient, bool>)(c => c.UnshareDocumentRequest("d2")), Heard = "unpublish true" },
                new { Request = (Func<LibWBClient, bool>)(c => { c.OpenDocumentRequest("d3"); return true; }), Heard = "open true" },
                new { Request = (Func<LibWBClient, bool>)(c => { c.DeleteDocumentRequest("d3"); return true; }), Heard = "delete true" },
            };
            using (var alice = new ManagedHost("alice"))
            {
                alice.Join(m_Peer);
                foreach (var c in cases)
                {
                    Assert.That(alice.OnUi(() => c.Request(alice.Client)), Is.True, c.Heard);
                    Assert.That(alice.Journal.WaitFor(c.Heard), Is.True, c.Heard + ": " + string.Join(" | ", alice.Journal.Entries));
                }
                Assert.That(alice.Journal.WaitFor("list d1:P,d2:S"), Is.True);
                Assert.That(alice.Journal.Entries, Has.Member("unshare d2"));
                Assert.That(alice.Journal.OffUi, Is.Empty);
            }
        }

        [Test]
        public void ADocumentCreatedByAnUploadIsOpenedWithoutAnyCall()
        {
            var delegates = new[] { true, false };
            foreach (bool withDelegates in delegates)
            {
                m_Portal.AnswerJson(AddDocument, PortalProcess.Answer("200", "{\"id\":\"up1\",\"title\":\"Deck\"}"), 1);
                using (var peer = new ConferencePeer())
                using (var alice = new ManagedHost("alice"))
                {
                    alice.Join(peer);
                    Journal j = alice.Journal;
                    bool sent = alice.OnUi(() =>
                    {
                        alice.Client.ConnectToPotalServer(m_Portal.Url, "conf1", "portal-token");
                        return alice.Client.DocumentUploadRequest("deck.pdf", Path.Combine(m_Folder, "deck.pdf"),
                            withDelegates ? (id, title) => j.Add("uploaded " + id + " " + title) : (LibWBClient.OnDocumentUploadSuccessDelegate)null,
                            withDelegates ? (reason, title) => j.Add("upload failed " + reason) : (LibWBClient.OnDocumentUploadFailedDelegate)null);
                    });
                    Assert.That(sent, Is.True);
                    Assert.That(j.WaitFor("open true"), Is.True, string.Join(" | ", j.Entries));
                    var heard = j.Entries;
                    Assert.That(heard, Has.Member("list d1:P,d2:S,d3:S,deck.pdf:U"));
                    Assert.That(heard, Has.Member("willOpen up1 conf-up1"));
                    if (withDelegates)
                    {
                        Assert.That(heard.IndexOf("uploaded up1 Deck"), Is.LessThan(heard.IndexOf("willOpen up1 conf-up1")));
                    }
                    Assert.That(j.OffUi, Is.Empty);
                }
            }
        }

        [Test]
        public void AFailedUploadReachesItsDelegateWithTheReason()
        {
            m_Portal.AnswerJson(AddDocument, "{\"result\":\"NG\",\"detail\":{\"status\":415,\"description\":\"type\"}}", 1);
            using (var alice = new ManagedHost("alice"))
            {
                alice.Join(m_Peer);
                Journal j = alice.Journal;
                alice.OnUi(() =>
                {
                    alice.Client.ConnectToPotalServer(m_Portal.Url, "conf1", "portal-token");
                    alice.Client.DocumentUploadRequest("deck.pdf", Path.Combine(m_Folder, "deck.pdf"), (id, title) => j.Add("uploaded"),
                        (reason, title) => j.Add("upload failed " + reason + " " + title));
                });
                Assert.That(j.WaitFor("upload failed " + WBErrrorDefinitionsCli.DOCUMENT_UPLOAD_FAILED_UNSUPPORTED_FILE_FORMAT + " deck.pdf"),
                    Is.True, string.Join(" | ", j.Entries));
                Assert.That(j.WaitFor("list d1:P,d2:S,d3:S"), Is.True);
            }
        }

        [Test]
        public void ThePersonalListArrivesAsItemWrappers()
        {
            m_Portal.AnswerJson(PersonalList, PortalProcess.Answer("200",
                "[{\"title\":\"Deck\",\"id\":\"c1\",\"owner\":\"alice\",\"isOwner\":\"true\",\"isPublic\":\"false\",\"timestamp\":\"4294967295\"}]"), 1);
            m_Portal.AnswerJson(PersonalList, "{\"result\":\"NG\",\"detail\":{\"status\":403,\"description\":\"no\"}}", 1);
            using (var alice = new ManagedHost("alice"))
            {
                alice.FetchColdList(m_Portal, "c1");
                alice.OnUi(() =>
                {
                    ColdDocumentItemCli item = alice.LastColdList[0];
                    Assert.That(new object[] { item.Title, item.Owner, item.IsOwner, item.IsPublic, item.Timestamp },
                        Is.EqualTo(new object[] { "Deck", "alice", true, false, 4294967295UL }));
                    alice.LastColdList.Dispose();
                    Assert.That(alice.LastColdList.Count, Is.EqualTo(0));
                    Assert.That(alice.LastColdList[0], Is.Null);
                    alice.Client.UpdateColdDocumentList();
                });
                Assert.That(alice.Journal.WaitFor("cold failed"), Is.True);
                Assert.That(alice.Journal.OffUi, Is.Empty);
            }
        }

        // Hot and cold alike, through their properties and their thumbnails.
        [Test]
        public void DisposedDocumentItemsFailAsDisposed()
        {
            m_Portal.AnswerJson(PersonalList, PortalProcess.Answer("200",
                "[{\"title\":\"Deck\",\"id\":\"c1\",\"owner\":\"alice\",\"isOwner\":\"true\",\"isPublic\":\"false\",\"timestamp\":\"1\"}]"), 1);
            using (var alice = new ManagedHost("alice"))
            {
                alice.Join(m_Peer);
                alice.FetchColdList(m_Portal, "c1");
                alice.OnUi(() =>
                {
                    HotDocumentItemCli hot = alice.LastHotList[0];
                    ColdDocumentItemCli cold = alice.LastColdList[0];
                    hot.Dispose();
                    cold.Dispose();
                    var calls = new Dictionary<string, TestDelegate>
                    {
                        { "hot DocumentID", () => { var id = hot.DocumentID; } },
                        { "hot State", () => { var state = hot.State; } },
                        { "hot GetThumbnail", () => hot.GetThumbnail() },
                        { "cold Title", () => { var title = cold.Title; } },
                        { "cold Timestamp", () => { var time = cold.Timestamp; } },
                        { "cold GetThumbnail", () => cold.GetThumbnail() },
                    };
                    foreach (var call in calls)
                    {
                        Assert.Throws<ObjectDisposedException>(call.Value, call.Key);
                    }
                    hot.Dispose();
                    cold.Dispose();
                });
            }
        }

        [Test]
        public void AHotItemReportsItsStateAndItsThumbnail()
        {
            using (var alice = new ManagedHost("alice"))
            {
                alice.Join(m_Peer);
                Journal j = alice.Journal;
                alice.OnUi(() =>
                {
                    HotDocumentItemListCli list = alice.LastHotList;
                    HotDocumentItemCli notes = list.Single(i => i.DocumentID == "d2");
                    notes.OnDocumentStateChanged += s => j.Add("state " + (int)s);
                    notes.OnGetThumbnailSuccess += e => j.Add("thumbnail");
                    notes.OnGetThumbnailFailed += () => j.Add("no thumbnail");
                    Assert.That(notes.GetThumbnail(), Is.True);
                    alice.Client.StartShareDocumentRequest("d2");
                    list.Dispose();
                    Assert.That(list.Count, Is.EqualTo(3), "a hot list keeps its items");
                });
                Assert.That(j.WaitFor("state 3"), Is.True, string.Join(" | ", j.Entries));
                Assert.That(j.WaitFor("thumbnail"), Is.True, string.Join(" | ", j.Entries));
                Assert.That(j.OffUi, Is.Empty);
            }
        }

        [Test]
        public void TheServersClosesReachTheDisconnectEvent()
        {
            var cases = new[]
            {
                new { Close = (Action<ConferencePeer>)(p => p.Close(1001, "going away")), Heard = "disconnect " },
                new { Close = (Action<ConferencePeer>)(p => p.Command("send", "\"text\":" +
                    "\"{\\\"event\\\":\\\"closeFromClient\\\",\\\"data\\\":{\\\"reason\\\":\\\"403\\\"}}\"")), Heard = "disconnect 403" },
            };
            foreach (var c in cases)
            {
                using (var alice = new ManagedHost("alice"))
                {
                    alice.Join(m_Peer);
                    c.Close(m_Peer);
                    Assert.That(alice.Journal.WaitForStart(c.Heard), Is.True, c.Heard + ": " + string.Join(" | ", alice.Journal.Entries));
                }
            }
        }

        [Test]
        public void AConnectionThatFailsIsReported()
        {
            using (var alice = new ManagedHost("alice"))
            {
                m_Peer.Command("plan", "\"action\":\"refuse\",\"status\":403");
                Assert.That(alice.OnUi(() => alice.Client.ConnectToLiveServer(m_Peer.Url, "conf1", "t", "alice")), Is.True);
                Assert.That(alice.Journal.WaitForStart("connectFailed "), Is.True, string.Join(" | ", alice.Journal.Entries));
                Assert.That(alice.OnUi(() => alice.Client.StartShareDocumentRequest("d1")), Is.False);
            }
        }

        [Test]
        public void AfterDisposeEveryRequestThrowsObjectDisposed()
        {
            var requests = new Action<LibWBClient>[]
            {
                c => c.ConnectToLiveServer("ws://127.0.0.1:1/", "c", "t", "p"), c => c.ReconnectToLiveServer(),
                c => c.ConnectToPotalServer("http://127.0.0.1:1/", "c", "t"), c => c.DisconnectToPortalServer(),
                c => c.SetProxySetting("a", "1", "i", "p"), c => c.UpdateColdDocumentList(),
                c => c.DocumentUploadRequest("f", "/nothing", null, null), c => c.HandWritingRequest(),
                c => c.OpenDocumentRequest("d1"), c => c.StartShareDocumentRequest("d1"), c => c.UnshareDocumentRequest("d1"),
                c => c.DeleteDocumentRequest("d1"), c => c.StartSketchBook(), c => c.CloseWhiteboardConnection(),
            };
            using (var alice = new ManagedHost("alice"))
            {
                alice.OnUi(() => alice.Client.Dispose());
                foreach (Action<LibWBClient> request in requests)
                {
                    Assert.Throws<ObjectDisposedException>(() => alice.OnUi(() => request(alice.Client)));
                }
            }
        }

        // The network thread waits in a hand-over while the user-interface
        // thread disposes the client: the dispose must not wait for it.
        [Test]
        public void DisposeOnTheUiThreadDoesNotWaitForAPendingHandOver()
        {
            var alice = new ManagedHost("alice");
            alice.Join(m_Peer);
            var disposed = new ManualResetEventSlim();
            alice.Ui.BeginInvoke(new Action(() =>
            {
                m_Peer.Command("send", "\"text\":\"{\\\"event\\\":\\\"deleteDocument\\\",\\\"data\\\":\\\"d3\\\"}\"");
                Assert.That(Journal.WaitUntil(() => PendingHandOvers(alice.Client) == 1), Is.True, "the network thread waits");
                alice.Client.Dispose();
                disposed.Set();
            }));
            Assert.That(disposed.Wait(TimeSpan.FromSeconds(10)), Is.True);
            Assert.That(alice.Journal.Entries, Has.No.Member("list d1:P,d2:S"));
            alice.Dispose();
        }

        // The front end keeps the shared document's editor undisposed where
        // its downloader is, as a window that is both would: once the client
        // is disposed and the front end dropped, the session's transport
        // threads end, and they were there while it was connected.
        [Test]
        public void AKeptEditorDoesNotKeepTheSessionAfterDispose()
        {
            int before = NativeThreads();
            Assert.That(JoinAndDrop(), Is.GreaterThan(before));
            Assert.That(Journal.WaitUntil(() =>
            {
                GC.Collect();
                GC.WaitForPendingFinalizers();
                return NativeThreads() <= before;
            }), Is.True, "threads before the client: " + before + ", after: " + NativeThreads());
        }

        // Each front end keeps its document lists, whose items hold the
        // session, and disposes only its client: with nothing collected, the
        // clients' threads end and only the front ends' own remain.
        [Test]
        public void DisposedClientsLeaveNoThreadsWhateverTheirFrontEndsKeep()
        {
            int before = NativeThreads();
            var hosts = Enumerable.Range(0, 5).Select(i => new ManagedHost("p" + i)).ToList();
            foreach (ManagedHost host in hosts)
            {
                host.Join(m_Peer);
                Assert.That(host.LastHotList.Count, Is.EqualTo(3));
            }
            int connected = NativeThreads();
            foreach (ManagedHost host in hosts)
            {
                host.OnUi(() => host.Client.Dispose());
            }
            Assert.That(Journal.WaitUntil(() => NativeThreads() <= before + hosts.Count), Is.True,
                "threads before: " + before + ", connected: " + connected + ", disposed: " + NativeThreads());
            Assert.That(hosts.All(h => h.LastHotList[0].DocumentID == "d1"), Is.True);
            foreach (ManagedHost host in hosts)
            {
                host.Ui.InvokeShutdown();
            }
        }

        // The core may announce an ID that no managed string can hold: the
        // document is opened under the core's own bytes, not under another ID.
        [Test]
        public void ACreatedDocumentIsOpenedUnderTheBytesThatTheCoreAnnounced()
        {
            var ids = new[]
            {
                new byte[] { (byte)'u', 0xFF, 0xFE },
                new byte[] { (byte)'u', 0xC3 },
                new byte[] { (byte)'u', 0xED, 0xA0, 0x80 },
                new byte[] { (byte)'u', 0xC0, 0xAF },
            };
            Assert.That(LibWBClient.Initialize(m_Folder, 1 << 22, 2, WhiteboardLogLevel_tag.WB_LOG_LEVEL_TRACE), Is.True);
            try
            {
                using (var alice = new ManagedHost("alice"))
                {
                    alice.Join(m_Peer);
                    foreach (byte[] id in ids)
                    {
                        alice.OnUi(() => TestGlue.NoticeDocumentCreated(alice.Client, id));
                    }
                }
            }
            finally
            {
                LibWBClient.Uninitialize();
                LibWBClient.Initialize(m_Folder, 0, 0, WhiteboardLogLevel_tag.WB_LOG_LEVEL_OFF);
            }
            string log = System.Text.Encoding.GetEncoding("iso-8859-1").GetString(File.ReadAllBytes(Path.Combine(m_Folder, "N7MiniWBLog")));
            foreach (byte[] id in ids)
            {
                string member = "\"documentID\":\"" + System.Text.Encoding.GetEncoding("iso-8859-1").GetString(id) + "\"";
                Assert.That(log.Contains("\"event\":\"openDocument\"") && log.Contains(member), Is.True,
                    "no request to open " + BitConverter.ToString(id));
            }
        }

        // Not inlined, so that no frame of the test still refers to the host.
        [MethodImpl(MethodImplOptions.NoInlining)]
        private int JoinAndDrop()
        {
            var alice = new ManagedHost("alice");
            alice.Join(m_Peer);
            Assert.That(alice.Journal.WaitFor("share"), Is.True);
            int connected = NativeThreads();
            alice.Dispose();
            return connected;
        }

        // Threads started from a user-interface thread carry its name, so
        // the runtime's own workers, which come and go, are not counted.
        private static int NativeThreads()
        {
            return Directory.GetDirectories("/proc/self/task")
                .Count(task => ThreadName(task) == "UI dispatcher");
        }

        private static string ThreadName(string task)
        {
            try
            {
                return File.ReadAllText(Path.Combine(task, "comm")).TrimEnd('\n');
            }
            catch (IOException)
            {
                return "";
            }
        }

        // How many hand-overs wait for the client's user-interface thread.
        private static int PendingHandOvers(LibWBClient client)
        {
            const BindingFlags Private = BindingFlags.NonPublic | BindingFlags.Instance;
            object dispatcher = typeof(LibWBClient).GetField("m_UIDispatcher", Private).GetValue(client);
            object pending = dispatcher.GetType().GetField("m_Pending", Private).GetValue(dispatcher);
            lock (pending)
            {
                return (int)pending.GetType().GetProperty("Count").GetValue(pending);
            }
        }

        [Test]
        public void WhatTheFrontEndPassesNeverEndsTheProcess()
        {
            using (var alice = new ManagedHost("alice", withSink: false))
            {
                alice.Client.OnHotDocumentListUpdate += l => { throw new InvalidOperationException("front end fault"); };
                alice.Join(m_Peer);
                alice.OnUi(() =>
                {
                    alice.Client.OpenDocumentRequest(null);
                    Assert.That(alice.Client.DocumentUploadRequest(null, null, null, null), Is.False);
                    alice.Client.StartShareDocumentRequest("d2");
                });
                Assert.That(alice.Journal.WaitFor("publish true"), Is.True, string.Join(" | ", alice.Journal.Entries));
                Assert.That(alice.Journal.Entries, Has.No.Member("share"));
            }
            using (var bob = new ManagedHost("bob"))
            {
                bob.OnUi(() =>
                {
                    bob.Client.SetProxySetting(null, null, null, null);
                    Assert.That(bob.Client.ConnectToLiveServer(null, null, null, null), Is.False);
                });
            }
        }
    }
}
