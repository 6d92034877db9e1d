using System.Windows;
using libqorvwbWrapper.Native;
using ostratools;

namespace libqorvwbWrapper
{
    // A participant's pointer; each move of it is raised as OnMove.
    public class PointerAnnotationCli : IAnnotationCli
    {
        private readonly ref_shared_ptr<IPointerAnnotation> m_PointerAnnotation;
        private readonly ConnectionHandle m_MoveConnection;

        public delegate void OnMoveDelegate(Point point);

        public event OnMoveDelegate OnMove;

        internal PointerAnnotationCli(BoxHandle pointerAnnotation)
        {
            m_PointerAnnotation = new ref_shared_ptr<IPointerAnnotation>(pointerAnnotation);
            m_MoveConnection = EventSubscription.ConnectOrRelease(NativeMethods.qorvwbcli_annotation_connect_move, EditAnnotation,
                new MoveEventCallbackCli(this), m_PointerAnnotation);
        }

        public override void Visit(IAnnotationAcceptorCli acceptor)
        {
            acceptor.Accept(this);
        }

        public override void Push(Point point)
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_annotation_push(EditAnnotation, ValueConverter.ToFloatPoint(point)));
        }

        public override void Commit() { }

        internal override BoxHandle EditAnnotation => m_PointerAnnotation.op_MemberSelection();

        public Point Current
        {
            get
            {
                WBFloatPoint point;
                GlueStatus.Check(NativeMethods.qorvwbcli_pointer_current(EditAnnotation, out point));
                return ValueConverter.ToPoint(point);
            }
        }

        protected override void Dispose(bool disposing)
        {
            if (disposing)
            {
                m_MoveConnection.Dispose();
                m_PointerAnnotation.Dispose();
            }
        }

        private void NotifyMove(WBFloatPoint point)
        {
            Point at = ValueConverter.ToPoint(point);
            FrontEnd.Raise(this, OnMove, handler => handler(at));
        }

        private sealed class MoveEventCallbackCli : PointCallbackCli<PointerAnnotationCli>
        {
            internal MoveEventCallbackCli(PointerAnnotationCli owner) : base(owner, (o, p) => o.NotifyMove(p)) { }
        }
    }
}
