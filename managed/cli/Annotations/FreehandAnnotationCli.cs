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
        private readonly object m_AddPointLock = new object();
        private ConnectionHandle m_AddPointConnection;
        private bool m_Disposed;

        public delegate void OnAddPointDelegate(Point point);

        private OnAddPointDelegate m_OnAddPoint;

        // The core's slot is connected only while somebody listens: even a
        // slot that calls nobody costs the core's signal every point.
        public event OnAddPointDelegate OnAddPoint
        {
            add
            {
                using (new Locker(m_AddPointLock))
                {
                    if (m_OnAddPoint == null && value != null && !m_Disposed)
                    {
                        m_AddPointConnection = EventSubscription.Connect(NativeMethods.qorvwbcli_freehand_connect_add_point, EditAnnotation,
                            new AddPointEventCallbackCli(this));
                    }
                    m_OnAddPoint += value;
                }
            }
            remove
            {
                using (new Locker(m_AddPointLock))
                {
                    m_OnAddPoint -= value;
                    if (m_OnAddPoint == null)
                    {
                        Disconnect();
                    }
                }
            }
        }

        internal FreehandAnnotationCli(BoxHandle freehandAnnotation)
        {
            m_FreehandAnnotation = new ref_shared_ptr<IFreehandAnnotation>(freehandAnnotation);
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
                using (new Locker(m_AddPointLock))
                {
                    m_Disposed = true;
                    Disconnect();
                }
                m_FreehandAnnotation.Dispose();
            }
        }

        private void NotifyAddPoint(WBFloatPoint point)
        {
            Point at = ValueConverter.ToPoint(point);
            FrontEnd.Raise(this, m_OnAddPoint, handler => handler(at));
        }

        // The caller holds the add-point lock.
        private void Disconnect()
        {
            m_AddPointConnection?.Dispose();
            m_AddPointConnection = null;
        }

        private sealed class AddPointEventCallbackCli : PointCallbackCli<FreehandAnnotationCli>
        {
            internal AddPointEventCallbackCli(FreehandAnnotationCli owner) : base(owner, (o, p) => o.NotifyAddPoint(p)) { }
        }
    }
}
