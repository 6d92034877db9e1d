using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;
using NUnit.Framework;
using Qorvwb.Testing;
using Reaction = libqorvwbWrapper.Tests.CallingBackInTests.Reaction;

namespace libqorvwbWrapper.Tests
{
    // The client's rows of the table in CallingBackInTests, against the
    // conference and portal peers: an upload raises the list update before it
    // returns, answers to requests raise their events on the user-interface
    // thread, and an upload's answer runs the success delegate before the
    // client asks for the created document. The client is its own owner, and
    // the state that a handler changes is the portal connection.
    [TestFixture]
    public class CallingBackInClientTests : ClientPeers
    {
        private const string ColdList = "[{\"title\":\"Deck\",\"id\":\"c1\",\"owner\":\"alice\",\"isOwner\":\"true\",\"isPublic\":\"false\",\"timestamp\":\"1\"}]";

        // An event of the client. Trigger makes the entry's first call and
        // returns once it has raised; a later raise comes by itself or by Again.
        public sealed class Entry
        {
            internal string Name;
            // The wrapper that raises; the client is the owner of every one.
            internal Func<ManagedHost, IDisposable> Raiser = host => host.Client;
            internal Func<ManagedHost, Action, Action> Listen;
            internal Action<CallingBackInClientTests, ManagedHost> Trigger;
            internal Action<CallingBackInClientTests, ManagedHost> Again = (fixture, host) => { };
            // Whether the client still takes requests once a handler changed its state.
            internal Func<LibWBClient, bool> StillAnswers = client => client.StartShareDocumentRequest("d2");

            public override string ToString() => Name;
        }

        internal static IEnumerable<Entry> Inventory()
        {
            yield return new Entry
            {
                Name = "DocumentUploadRequest raises OnHotDocumentListUpdate before it returns",
                Listen = (host, body) =>
                {
                    LibWBClient client = host.Client;
                    LibWBClient.OnHotDocumentListUpdateDelegate h = list => body();
                    client.OnHotDocumentListUpdate += h;
                    return () => client.OnHotDocumentListUpdate -= h;
                },
                // Whether it goes out is the portal connection's, which a handler may end.
                Trigger = (fixture, host) => host.OnUi(() => fixture.Upload(host, null)),
            };
            yield return new Entry
            {
                Name = "A request's answer raises OnPublishDocumentSuccess",
                Listen = (host, body) =>
                {
                    LibWBClient client = host.Client;
                    LibWBClient.OnPublishDocumentSuccessDelegate h = () => body();
                    client.OnPublishDocumentSuccess += h;
                    return () => client.OnPublishDocumentSuccess -= h;
                },
                Trigger = (fixture, host) => Assert.That(host.OnUi(() => host.Client.StartShareDocumentRequest("d2")), Is.True),
                Again = (fixture, host) => host.OnUi(() => host.Client.StartShareDocumentRequest("d3")),
            };
            yield return new Entry
            {
                Name = "The personal list's answer raises OnColdDocumentListUpdateSuccess",
                Listen = (host, body) =>
                {
                    LibWBClient client = host.Client;
                    LibWBClient.OnColdDocumentListUpdateSuccessDelegate h = list => body();
                    client.OnColdDocumentListUpdateSuccess += h;
                    return () => client.OnColdDocumentListUpdateSuccess -= h;
                },
                Trigger = (fixture, host) => host.OnUi(() =>
                {
                    host.Client.ConnectToPotalServer(fixture.m_Portal.Url, "conf1", "portal-token");
                    host.Client.UpdateColdDocumentList();
                }),
                Again = (fixture, host) => host.OnUi(() => host.Client.UpdateColdDocumentList()),
            };
        }

        // The server's close, heard on the transport's thread; again after a reconnection.
        private static Entry Disconnect()
        {
            return new Entry
            {
                Name = "The server's close raises OnDisconnectToLiveServer on the transport's thread",
                Listen = (host, body) =>
                {
                    LibWBClient client = host.Client;
                    LibWBClient.OnDisconnectToLiveServerDelegate h = reason => body();
                    client.OnDisconnectToLiveServer += h;
                    return () => client.OnDisconnectToLiveServer -= h;
                },
                Trigger = (fixture, host) => fixture.m_Peer.Close(1001, "going away"),
                StillAnswers = client =>
                {
                    client.ReconnectToLiveServer();
                    return true;
                },
                Again = (fixture, host) =>
                {
                    int lists = host.Journal.Entries.Count(e => e.StartsWith("list ", StringComparison.Ordinal));
                    host.OnUi(() => host.Client.ReconnectToLiveServer());
                    Assert.That(Journal.WaitUntil(() => host.Journal.Entries.Count(e => e.StartsWith("list ", StringComparison.Ordinal)) > lists),
                        Is.True, "joined again");
                    fixture.m_Peer.Close(1001, "going away");
                },
            };
        }

        // The conference's second document as the list first reported it.
        private static Entry OfHotItem(string name, Func<HotDocumentItemCli, Action, Action> listen,
            Action<HotDocumentItemCli, ManagedHost> trigger, Action<HotDocumentItemCli, ManagedHost> again)
        {
            HotDocumentItemCli held = null;
            Func<ManagedHost, HotDocumentItemCli> item = host => held ?? (held = host.LastHotList.Single(i => i.DocumentID == "d2"));
            return new Entry
            {
                Name = name,
                Raiser = item,
                Listen = (host, body) => listen(item(host), body),
                Trigger = (fixture, host) => host.OnUi(() => trigger(item(host), host)),
                Again = (fixture, host) => host.OnUi(() => again(item(host), host)),
            };
        }

        private static IEnumerable<Entry> Everything()
        {
            foreach (Entry entry in Inventory())
            {
                yield return entry;
            }
            yield return Disconnect();
            yield return OfHotItem("A hot item's new state raises OnDocumentStateChanged", (item, body) =>
            {
                HotDocumentItemCli.OnDocumentStateChangedDelegate h = state => body();
                item.OnDocumentStateChanged += h;
                return () => item.OnDocumentStateChanged -= h;
            }, (item, host) => host.Client.StartShareDocumentRequest("d2"), (item, host) => host.Client.UnshareDocumentRequest("d2"));
            yield return OfHotItem("A hot item's thumbnail raises OnGetThumbnailSuccess", (item, body) =>
            {
                HotDocumentItemCli.OnGetThumbnailSuccessDelegate h = page => body();
                item.OnGetThumbnailSuccess += h;
                return () => item.OnGetThumbnailSuccess -= h;
            }, (item, host) => item.GetThumbnail(), (item, host) => item.GetThumbnail());
        }

        private static IEnumerable<TestCaseData> Cases()
        {
            foreach (Reaction reaction in Reactions())
            {
                foreach (Entry entry in Everything())
                {
                    yield return new TestCaseData(entry, reaction).SetName(entry.Name + ": a handler that " + reaction);
                }
            }
        }

        private static IEnumerable<Reaction> Reactions()
        {
            return Enum.GetValues(typeof(Reaction)).Cast<Reaction>();
        }

        // What the handlers heard, on the user-interface thread, read from the test's.
        private sealed class Heard
        {
            private readonly List<string> m_Heard = new List<string>();

            internal void Add(string entry)
            {
                lock (m_Heard)
                {
                    m_Heard.Add(entry);
                }
            }

            internal List<string> All
            {
                get
                {
                    lock (m_Heard)
                    {
                        return new List<string>(m_Heard);
                    }
                }
            }

            internal int Count(string entry) => All.Count(e => e == entry);
        }

        // Time for what a released client must no longer raise to arrive.
        private static void Quiet()
        {
            System.Threading.Thread.Sleep(300);
        }

        private bool Upload(ManagedHost host, LibWBClient.OnDocumentUploadSuccessDelegate onSuccess)
        {
            host.Client.ConnectToPotalServer(m_Portal.Url, "conf1", "portal-token");
            return host.Client.DocumentUploadRequest("deck.pdf", Path.Combine(m_Folder, "deck.pdf"), onSuccess, null);
        }

        // The first handler reacts once; the second only listens.
        private static void React(Reaction reaction, IDisposable raiser, LibWBClient client, Heard heard, Action replace)
        {
            if (reaction != Reaction.Throws && heard.Count("first") > 1)
            {
                return;
            }
            switch (reaction)
            {
            case Reaction.Throws:
                throw new InvalidOperationException("front end fault");
            case Reaction.ReleasesItself:
                raiser.Dispose();
                break;
            case Reaction.ReleasesOwner:
                client.Dispose();
                break;
            case Reaction.Replaces:
                replace();
                break;
            case Reaction.ChangesState:
                client.DisconnectToPortalServer();
                break;
            }
        }

        [TestCaseSource(nameof(Cases))]
        public void AHandlerThatCallsBackIn(Entry entry, Reaction reaction)
        {
            m_Portal.AnswerJson(AddDocument, PortalProcess.Answer("200", "{\"id\":\"up1\",\"title\":\"Deck\"}"), 1);
            m_Portal.AnswerJson(PersonalList, PortalProcess.Answer("200", ColdList), 2);
            using (var alice = new ManagedHost("alice"))
            {
                alice.Join(m_Peer);
                var heard = new Heard();
                LibWBClient client = alice.Client;
                IDisposable raiser = alice.OnUi(() => entry.Raiser(alice));
                alice.OnUi(() =>
                {
                    Action disconnectFirst = null;
                    disconnectFirst = entry.Listen(alice, () =>
                    {
                        heard.Add("first");
                        React(reaction, raiser, client, heard, () =>
                        {
                            disconnectFirst();
                            entry.Listen(alice, () => heard.Add("third"));
                        });
                    });
                    entry.Listen(alice, () => heard.Add("second"));
                });
                bool released = reaction == Reaction.ReleasesItself || (reaction == Reaction.ReleasesOwner && raiser == client);
                // The first handler's fault is reported before the second hears.
                string reported = CallingBackInTests.WithErrorsCaptured(() =>
                {
                    entry.Trigger(this, alice);
                    Assert.That(Journal.WaitUntil(() => heard.Count("first") > 0), Is.True, "raised");
                    Assert.That(Journal.WaitUntil(() => released || heard.Count("second") > 0), Is.True);
                });
                Assert.That(heard.All.Take(2), Is.EqualTo(released ? new[] { "first" } : new[] { "first", "second" }),
                    "the others hear, but not from a released client");
                switch (reaction)
                {
                case Reaction.Throws:
                    StringAssert.Contains("front end fault", reported);
                    break;
                case Reaction.ReleasesItself:
                case Reaction.ReleasesOwner:
                    Quiet();
                    Assert.That(heard.All, Is.EqualTo(released ? new[] { "first" } : new[] { "first", "second" }),
                        "a released wrapper raises nothing more");
                    break;
                case Reaction.Replaces:
                    entry.Again(this, alice);
                    Assert.That(Journal.WaitUntil(() => heard.Count("third") > 0), Is.True, "the replacement hears the next raise");
                    Assert.That(heard.Count("first"), Is.EqualTo(1));
                    break;
                case Reaction.ChangesState:
                    Assert.That(alice.OnUi(() => entry.StillAnswers(client)), Is.True, "the client still answers");
                    break;
                }
            }
        }

        // The share-event sink is no event: there is nothing to replace.
        private static IEnumerable<Reaction> SinkReactions()
        {
            return Reactions().Where(r => r != Reaction.Replaces);
        }

        [TestCaseSource(nameof(SinkReactions))]
        public void TheSinkHandedASharedDocumentsEditor(Reaction reaction)
        {
            using (var alice = new ManagedHost("alice"))
            {
                Journal j = alice.Journal;
                alice.Sharing = editor =>
                {
                    switch (reaction)
                    {
                    case Reaction.Throws:
                        throw new InvalidOperationException("front end fault");
                    case Reaction.ReleasesItself:
                        editor.Dispose();
                        break;
                    case Reaction.ReleasesOwner:
                        alice.Client.Dispose();
                        break;
                    case Reaction.ChangesState:
                        editor.Subscribe();
                        alice.Client.DisconnectToPortalServer();
                        break;
                    }
                };
                string reported = CallingBackInTests.WithErrorsCaptured(() =>
                {
                    alice.Join(m_Peer);
                    Assert.That(j.WaitFor("share"), Is.True);
                    if (reaction == Reaction.ReleasesOwner)
                    {
                        Quiet();
                        Assert.That(j.Entries.Last(), Is.EqualTo("share"), "a released client raises nothing more");
                        return;
                    }
                    Assert.That(alice.OnUi(() => alice.Client.StartShareDocumentRequest("d2")), Is.True);
                    Assert.That(j.WaitFor("publish true"), Is.True, "the client goes on: " + string.Join(" | ", j.Entries));
                });
                if (reaction == Reaction.Throws)
                {
                    StringAssert.Contains("front end fault", reported);
                }
            }
        }

        // Once the connection is gone a hot item's thumbnail fails before the
        // request returns; a handler may release the item there.
        [Test]
        public void AThumbnailThatFailsAtOnceMayReleaseItsItem()
        {
            using (var alice = new ManagedHost("alice"))
            {
                alice.Join(m_Peer);
                m_Peer.Close(1001, "going away");
                Assert.That(alice.Journal.WaitForStart("disconnect "), Is.True);
                var heard = new List<string>();
                alice.OnUi(() =>
                {
                    HotDocumentItemCli item = alice.LastHotList.Single(i => i.DocumentID == "d2");
                    item.OnGetThumbnailFailed += () =>
                    {
                        heard.Add("failed");
                        item.Dispose();
                    };
                    item.OnGetThumbnailFailed += () => heard.Add("second");
                    bool answered = false;
                    Assert.DoesNotThrow(() => answered = item.GetThumbnail(), "the request returns normally");
                    heard.Add("returned " + answered);
                });
                Assert.That(heard, Is.EqualTo(new[] { "failed", "returned True" }));
            }
        }

        // An upload whose handler threw still goes on to open its document.
        [Test]
        public void AnUploadWhoseListHandlerThrewOpensItsDocument()
        {
            m_Portal.AnswerJson(AddDocument, PortalProcess.Answer("200", "{\"id\":\"up1\",\"title\":\"Deck\"}"), 1);
            using (var alice = new ManagedHost("alice"))
            {
                alice.Join(m_Peer);
                alice.OnUi(() => alice.Client.OnHotDocumentListUpdate += list => { throw new InvalidOperationException("front end fault"); });
                CallingBackInTests.WithErrorsCaptured(() =>
                {
                    Assert.That(alice.OnUi(() => Upload(alice, null)), Is.True);
                    Assert.That(alice.Journal.WaitFor("open true"), Is.True, string.Join(" | ", alice.Journal.Entries));
                });
            }
        }

        // A creation failure raises the list update and then the failure: a
        // list handler that throws keeps neither from the others. The conference
        // peer creates every document, so the client hears the failure as the
        // core reports it.
        [Test]
        public void ACreationFailureWhoseListHandlerThrowsStillRaisesTheFailure()
        {
            using (var alice = new ManagedHost("alice"))
            {
                Journal j = alice.Journal;
                alice.OnUi(() => alice.Client.OnHotDocumentListUpdate += list => { throw new InvalidOperationException("front end fault"); });
                MethodInfo failed = typeof(LibWBClient).GetMethod("NotifyNoticeDocumentCreationFailedEvent", BindingFlags.NonPublic | BindingFlags.Instance);
                string reported = CallingBackInTests.WithErrorsCaptured(() =>
                    alice.OnUi(() => failed.Invoke(alice.Client, new object[] { new Native.BoxHandle[0], "81001", "Deck" })));
                Assert.That(j.Entries, Is.EqualTo(new[] { "list ", "creationFailed 81001 Deck" }));
                StringAssert.Contains("front end fault", reported);
            }
        }

        // What the client owes the server after the success delegate is the
        // request for the created document, which opens it.
        [TestCaseSource(nameof(Reactions))]
        public void AnUploadsSuccessDelegate(Reaction reaction)
        {
            m_Portal.AnswerJson(AddDocument, PortalProcess.Answer("200", "{\"id\":\"up1\",\"title\":\"Deck\"}"), 1);
            using (var alice = new ManagedHost("alice"))
            {
                alice.Join(m_Peer);
                var heard = new Heard();
                LibWBClient client = alice.Client;
                LibWBClient.OnDocumentUploadSuccessDelegate onSuccess = (id, title) =>
                {
                    heard.Add("first");
                    React(reaction, client, client, heard, () => { });
                };
                onSuccess += (id, title) => heard.Add("second");
                bool released = reaction == Reaction.ReleasesItself || reaction == Reaction.ReleasesOwner;
                string reported = CallingBackInTests.WithErrorsCaptured(() =>
                {
                    Assert.That(alice.OnUi(() => Upload(alice, onSuccess)), Is.True);
                    Assert.That(Journal.WaitUntil(() => heard.Count("first") > 0), Is.True);
                    if (released)
                    {
                        Quiet();
                        Assert.That(alice.Journal.Entries, Has.No.Member("open true"), "a released client asks for nothing");
                    }
                    else
                    {
                        Assert.That(alice.Journal.WaitFor("open true"), Is.True, "the created document is opened: " +
                            string.Join(" | ", alice.Journal.Entries));
                    }
                    Assert.That(heard.All, Is.EqualTo(new[] { "first", "second" }), "the delegates are called in turn");
                });
                if (reaction == Reaction.Throws)
                {
                    StringAssert.Contains("front end fault", reported);
                }
            }
        }
    }
}
