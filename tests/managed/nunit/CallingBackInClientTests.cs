using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using NUnit.Framework;
using Qorvwb.Testing;
using Reaction = libqorvwbWrapper.Tests.CallingBackInTests.Reaction;

namespace libqorvwbWrapper.Tests
{
    // The client's rows of the table in CallingBackInTests, against the
    // conference and portal peers: an upload raises the list update before
    // it returns, and its answer runs the success delegate before the client
    // asks for the created document. The client is its own owner, and the
    // state that a handler changes is the portal connection.
    [TestFixture]
    public class CallingBackInClientTests
    {
        private const string AddDocument = "action_add_document";

        private ConferencePeer m_Peer;
        private PortalProcess m_Portal;
        private string m_Folder;

        [SetUp]
        public void StartPeers()
        {
            m_Peer = new ConferencePeer();
            m_Portal = new PortalProcess();
            m_Folder = Path.Combine(Path.GetTempPath(), "qorvwb-cli-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(m_Folder);
            File.WriteAllText(Path.Combine(m_Folder, "deck.pdf"), "%PDF-1.4 three pages");
            m_Portal.AnswerJson(AddDocument, PortalProcess.Answer("200", "{\"id\":\"up1\",\"title\":\"Deck\"}"), 1);
        }

        [TearDown]
        public void StopPeers()
        {
            m_Portal.Dispose();
            m_Peer.Dispose();
            Directory.Delete(m_Folder, true);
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
        private static void React(Reaction reaction, LibWBClient client, Heard heard, Action replace)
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

        [TestCaseSource(nameof(Reactions))]
        public void AnUploadsListUpdateRaisedBeforeItReturns(Reaction reaction)
        {
            using (var alice = new ManagedHost("alice"))
            {
                alice.Join(m_Peer);
                var heard = new Heard();
                LibWBClient client = alice.Client;
                bool answered = false;
                string reported = alice.OnUi(() =>
                {
                    LibWBClient.OnHotDocumentListUpdateDelegate first = null;
                    first = list =>
                    {
                        heard.Add("first");
                        React(reaction, client, heard, () =>
                        {
                            client.OnHotDocumentListUpdate -= first;
                            client.OnHotDocumentListUpdate += l => heard.Add("third");
                        });
                    };
                    client.OnHotDocumentListUpdate += first;
                    client.OnHotDocumentListUpdate += list => heard.Add("second");
                    return CallingBackInTests.WithErrorsCaptured(() => answered = Upload(alice, null));
                });

                Assert.That(heard.All.Take(2), Is.EqualTo(reaction == Reaction.ReleasesItself || reaction == Reaction.ReleasesOwner
                    ? new[] { "first" } : new[] { "first", "second" }), "raised before the upload returned");
                switch (reaction)
                {
                case Reaction.Throws:
                    StringAssert.Contains("front end fault", reported);
                    Assert.That(answered, Is.True, "the upload went out");
                    Assert.That(alice.Journal.WaitFor("open true"), Is.True, "and its document is opened: " + string.Join(" | ", alice.Journal.Entries));
                    break;
                case Reaction.ReleasesItself:
                case Reaction.ReleasesOwner:
                    Quiet();
                    Assert.That(heard.All, Is.EqualTo(new[] { "first" }), "a released client raises nothing more");
                    break;
                case Reaction.Replaces:
                    Assert.That(Journal.WaitUntil(() => heard.Count("third") > 0), Is.True, "the replacement hears the next update");
                    Assert.That(heard.Count("first"), Is.EqualTo(1));
                    break;
                case Reaction.ChangesState:
                    Assert.That(alice.OnUi(() => client.StartShareDocumentRequest("d2")), Is.True, "the client still answers");
                    break;
                }
            }
        }

        // What the client owes the server after the success delegate is the
        // request for the created document, which opens it.
        [TestCaseSource(nameof(Reactions))]
        public void AnUploadsSuccessDelegate(Reaction reaction)
        {
            using (var alice = new ManagedHost("alice"))
            {
                alice.Join(m_Peer);
                var heard = new Heard();
                LibWBClient client = alice.Client;
                LibWBClient.OnDocumentUploadSuccessDelegate onSuccess = (id, title) =>
                {
                    heard.Add("first");
                    React(reaction, client, heard, () => { });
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
