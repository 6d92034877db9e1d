using System;
using System.IO;
using NUnit.Framework;
using Qorvwb.Testing;

namespace libqorvwbWrapper.Tests
{
    // The conference and the portal peer that a client test talks to, and a
    // folder holding a file to upload, fresh for each test.
    public abstract class ClientPeers
    {
        protected const string AddDocument = "action_add_document";
        protected const string PersonalList = "action_get_personal_document_list";

        protected ConferencePeer m_Peer;
        protected PortalProcess m_Portal;
        protected string m_Folder;

        [SetUp]
        public void StartPeers()
        {
            m_Peer = new ConferencePeer();
            m_Portal = new PortalProcess();
            m_Folder = Path.Combine(Path.GetTempPath(), "qorvwb-cli-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(m_Folder);
            File.WriteAllText(Path.Combine(m_Folder, "deck.pdf"), "%PDF-1.4 three pages");
        }

        [TearDown]
        public void StopPeers()
        {
            m_Portal.Dispose();
            m_Peer.Dispose();
            Directory.Delete(m_Folder, true);
        }
    }
}
