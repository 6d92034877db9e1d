using System;
using System.Diagnostics;
using System.IO;
using System.Text.RegularExpressions;

namespace Qorvwb.Testing
{
    // One of the project's python peers (testing/peer/) in a child process,
    // driven through its control channel: one JSON command per line on its
    // stdin, one answer line on its stdout.
    public class PeerProcess : IDisposable
    {
        private readonly Process m_Process;
        private int m_NextId;

        public PeerProcess(string script)
        {
            string folder = Environment.GetEnvironmentVariable("QORVWB_PEER_DIR") ?? "../../testing/peer";
            var start = new ProcessStartInfo("/usr/bin/python3", Path.Combine(folder, script))
            {
                UseShellExecute = false,
                RedirectStandardInput = true,
                RedirectStandardOutput = true,
            };
            m_Process = Process.Start(start);
        }

        // The answer line; an answer that is not "ok" throws.
        public string Command(string name, string arguments = "")
        {
            lock (m_Process)
            {
                int id = ++m_NextId;
                m_Process.StandardInput.WriteLine("{\"cmd\":\"" + name + "\",\"id\":" + id + (arguments.Length > 0 ? "," + arguments : "") + "}");
                m_Process.StandardInput.Flush();
                string answer = m_Process.StandardOutput.ReadLine();
                if (answer == null || !Regex.IsMatch(answer, "\"ok\":\\s*true"))
                {
                    throw new InvalidOperationException(name + ": " + answer);
                }
                return answer;
            }
        }

        public int Listen()
        {
            return int.Parse(Regex.Match(Command("listen"), "\"port\":\\s*(\\d+)").Groups[1].Value);
        }

        public void Dispose()
        {
            try
            {
                Command("quit");
                m_Process.StandardInput.Close();
                if (!m_Process.WaitForExit(5000))
                {
                    m_Process.Kill();
                }
            }
            catch (Exception)
            {
                m_Process.Kill();
            }
            m_Process.Dispose();
        }
    }

    // The live-server peer as a whiteboard server with three documents, d1
    // shared on its page p1.
    public sealed class ConferencePeer : PeerProcess
    {
        public const string Documents =
            "[{\"id\":\"d1\",\"title\":\"Deck\",\"published\":true,\"publishedPage\":\"p1\",\"pages\":[{\"id\":\"p1\"," +
            "\"background\":\"http://127.0.0.1:9/pages/p1.png\",\"contentType\":\"image/png\"},{\"id\":\"p2\"}]}," +
            "{\"id\":\"d2\",\"title\":\"Notes\",\"publishedPage\":\"n1\",\"pages\":[{\"id\":\"n1\"}]}," +
            "{\"id\":\"d3\",\"title\":\"Old\",\"publishedPage\":\"o1\",\"pages\":[{\"id\":\"o1\"}]}]";

        public ConferencePeer() : this(Documents) { }

        public ConferencePeer(string documents) : base("live_peer.py")
        {
            Url = "ws://127.0.0.1:" + Listen() + "/";
            Command("conference_mode", "\"documents\":" + documents);
        }

        public string Url { get; }

        public void Close(int code, string reason)
        {
            Command("close", "\"code\":" + code + ",\"reason\":\"" + reason + "\"");
        }

        // Every connection that is still open.
        public void CloseAll(int code, string reason)
        {
            foreach (Match open in Regex.Matches(Command("connections"), "\"id\":\\s*(\\d+),\\s*\"upgrade\"[^}]*\"closed\":\\s*false"))
            {
                Command("close", "\"conn\":" + open.Groups[1].Value + ",\"code\":" + code + ",\"reason\":\"" + reason + "\"");
            }
        }
    }

    // The portal peer, answering each action as the test scripts it.
    public sealed class PortalProcess : PeerProcess
    {
        public PortalProcess() : base("portal_peer.py")
        {
            Url = "http://127.0.0.1:" + Listen() + "/";
        }

        public string Url { get; }

        public void AnswerJson(string action, string body, int times = 0)
        {
            Command("script", "\"action\":\"" + action + "\",\"times\":" + times + ",\"reply\":{\"kind\":\"json\",\"status\":200,\"body\":" +
                Quote(body) + "}");
        }

        public static string Answer(string status, string data)
        {
            return "{\"result\":\"OK\",\"detail\":{\"status\":" + status + ",\"description\":\"ok\"}" +
                (data.Length == 0 ? "" : ",\"data\":" + data) + "}";
        }

        private static string Quote(string text)
        {
            return "\"" + text.Replace("\\", "\\\\").Replace("\"", "\\\"") + "\"";
        }
    }
}
