using System;
using System.Runtime.InteropServices;
using System.Windows;
using System.Windows.Media;
using libqorvwbWrapper.Native;
using ostratools;

namespace libqorvwbWrapper
{
    // A stroke; each point that the core adds while it is drawn is raised as
    // OnAddPoint.
    public class FreehandAnnotationCli : IAnnotationCli
    {
        private readonly ref_shared_ptr<IFreehandAnnotation> m_FreehandAnnotation;
        private readonly ConnectionHandle m_AddPointConnection;

        public delegate void OnAddPointDelegate(Point point);

        private OnAddPointDelegate m_OnAddPoint;

        // The core calls over only while somebody listens: a stroke's points
        // would otherwise cross one call each for nobody.
        public event OnAddPointDelegate OnAddPoint
        {
            add
            {
                m_OnAddPoint += value;
                Quiet(m_OnAddPoint == null);
            }
            remove
            {
                m_OnAddPoint -= value;
                Quiet(m_OnAddPoint == null);
            }
        }

        internal FreehandAnnotationCli(BoxHandle freehandAnnotation)
        {
            m_FreehandAnnotation = new ref_shared_ptr<IFreehandAnnotation>(freehandAnnotation);
            m_AddPointConnection = EventSubscription.ConnectOrRelease(NativeMethods.qorvwbcli_freehand_connect_add_point, EditAnnotation,
                new AddPointEventCallbackCli(this), m_FreehandAnnotation);
        }

        public override void Visit(IAnnotationAcceptorCli acceptor)
        {
            acceptor.Accept(this);
        }

        public override void Push(Point point)
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_annotation_push(EditAnnotation, ValueConverter.ToFloatPoint(point)));
        }

        public override void Commit()
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_annotation_commit(EditAnnotation));
        }

        internal override BoxHandle EditAnnotation => m_FreehandAnnotation.op_MemberSelection();

        // The committed points, in order, in a new collection.
        public PointCollection Points
        {
            get
            {
                IntPtr points;
                int count;
                GlueStatus.Check(NativeMethods.qorvwbcli_freehand_points(EditAnnotation, out points, out count));
                var collection = new PointCollection(count);
                int stride = Marshal.SizeOf(typeof(WBFloatPoint));
                for (int i = 0; i < count; ++i)
                {
                    var point = (WBFloatPoint)Marshal.PtrToStructure(points + i * stride, typeof(WBFloatPoint));
                    collection.Add(ValueConverter.ToPoint(point));
                }
                return collection;
            }
        }

        protected override void Dispose(bool disposing)
        {
            if (disposing)
            {
                m_AddPointConnection.Dispose();
                m_FreehandAnnotation.Dispose();
            }
        }

        private void NotifyAddPoint(WBFloatPoint point)
        {
            m_OnAddPoint?.Invoke(ValueConverter.ToPoint(point));
        }

        private void Quiet(bool quiet)
        {
            if (!m_AddPointConnection.IsClosed)
            {
                GlueStatus.Check(NativeMethods.qorvwbcli_connection_set_quiet(m_AddPointConnection, quiet ? 1 : 0));
            }
        }

        private sealed class AddPointEventCallbackCli : PointCallbackCli<FreehandAnnotationCli>
        {
            internal AddPointEventCallbackCli(FreehandAnnotationCli owner) : base(owner, (o, p) => o.NotifyAddPoint(p)) { }
        }
    }
}
