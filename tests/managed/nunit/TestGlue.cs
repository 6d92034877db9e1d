using System;
using System.Reflection;
using System.Runtime.InteropServices;
using System.Threading;
using libqorvwbWrapper;
using libqorvwbWrapper.Native;

namespace libqorvwbWrapper.Tests
{
    // Real core annotations made by the test-only glue, and what it lets the
    // tests watch: whether the core object still lives, and its slots.
    internal static class TestGlue
    {
        private const string Library = "qorvwb-cli-test-glue";

        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_make(int type, byte[] id, int size, uint rgba, float weight, out BoxHandle box);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_observe(BoxHandle box, out IntPtr observer);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_expired(IntPtr observer);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern void qorvwbclitest_observer_release(IntPtr observer);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_slots(BoxHandle box, out int move, out int addPoint, out int resized);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_notify_move(BoxHandle box, WBFloatPoint point);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_notify_resized(BoxHandle box, WBFloatPoint size);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_make_counted(byte[] id, int size, out BoxHandle box);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_id_reads(BoxHandle box, out int reads);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_client_notice_created(BoxHandle client, byte[] id, int size);

        internal const uint Rgba = 0xFF000080;

        // A box of the annotation as the core's canvases hand it out.
        internal static BoxHandle Make(int type, string id = "2_00000000000000000000000000000001")
        {
            byte[] utf8 = Utf8UnicodeConverter.ToUtf8(id);
            BoxHandle box;
            GlueStatus.Check(qorvwbclitest_make(type, utf8, utf8.Length, Rgba, 3.5f, out box));
            return box;
        }

        // A stroke that counts how often its ID is read.
        internal static BoxHandle MakeCounted(string id)
        {
            byte[] utf8 = Utf8UnicodeConverter.ToUtf8(id);
            BoxHandle box;
            GlueStatus.Check(qorvwbclitest_make_counted(utf8, utf8.Length, out box));
            return box;
        }

        internal static int IdReads(BoxHandle counted)
        {
            int reads;
            GlueStatus.Check(qorvwbclitest_id_reads(counted, out reads));
            return reads;
        }

        internal static IAnnotationCli Wrap(BoxHandle edit)
        {
            return AnnotationCliFactory.CreateAnnotationCli(edit);
        }

        internal static int SlotCount(BoxHandle edit)
        {
            int move, addPoint, resized;
            GlueStatus.Check(qorvwbclitest_slots(edit, out move, out addPoint, out resized));
            return move + Math.Max(addPoint, 0) + Math.Max(resized, 0);
        }

        internal static void NotifyMove(BoxHandle edit, float x, float y)
        {
            GlueStatus.Check(qorvwbclitest_notify_move(edit, new WBFloatPoint(x, y)));
        }

        // The client announces a created document whose ID is these bytes.
        internal static void NoticeDocumentCreated(LibWBClient client, byte[] id)
        {
            const BindingFlags Private = BindingFlags.NonPublic | BindingFlags.Instance;
            object box = typeof(LibWBClient).GetField("m_WhiteboardClient", Private).GetValue(client);
            var held = (BoxHandle)box.GetType().GetMethod("toStd", Private).Invoke(box, null);
            GlueStatus.Check(qorvwbclitest_client_notice_created(held, id, id.Length));
        }

        internal static void NotifyResized(BoxHandle edit, float width, float height)
        {
            GlueStatus.Check(qorvwbclitest_notify_resized(edit, new WBFloatPoint(width, height)));
        }

        internal static void Push(BoxHandle edit, float x, float y)
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_annotation_push(edit, new WBFloatPoint(x, y)));
        }

        // Watches the core object without keeping it.
        internal sealed class Observer : IDisposable
        {
            private IntPtr m_Observer;

            internal Observer(BoxHandle edit)
            {
                GlueStatus.Check(qorvwbclitest_observe(edit, out m_Observer));
            }

            internal bool Expired => qorvwbclitest_expired(m_Observer) != 0;

            public void Dispose()
            {
                if (m_Observer != IntPtr.Zero)
                {
                    qorvwbclitest_observer_release(m_Observer);
                    m_Observer = IntPtr.Zero;
                }
            }
        }

        // Runs the step on a thread of its own, so that no stack slot of the
        // test keeps what it made reachable, then collects and finalizes
        // until `collected` holds (or gives up), and answers whether it does:
        // Mono's collector scans stacks conservatively and finalizes in
        // rounds, and a wrapper's connection handles are finalized apart from
        // it, so the rounds a test needs differ from machine to machine.
        internal static bool RunAndCollect(ThreadStart step, Func<bool> collected)
        {
            var thread = new Thread(step);
            thread.Start();
            thread.Join();
            for (int i = 0; i < 100; ++i)
            {
                GC.Collect();
                GC.WaitForPendingFinalizers();
                if (collected())
                {
                    return true;
                }
            }
            return false;
        }

        // A stale word on some thread's stack may keep one object by chance,
        // for as long as that thread keeps it, but not each fresh one; a real
        // leak keeps them all. A collection test therefore makes its objects
        // afresh (attempt n > 0 replaces the fixture's) and collects, until
        // one attempt answers that what it made is gone with all it held,
        // five times at most.
        internal static bool OnFreshObjects(Func<int, bool> attempt)
        {
            for (int n = 0; n < 5; ++n)
            {
                if (attempt(n))
                {
                    return true;
                }
            }
            return false;
        }
    }
}
