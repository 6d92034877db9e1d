using System.Windows;
using libqorvwbWrapper.Native;
using ostratools;

namespace libqorvwbWrapper
{
    // A shape; each new size (a width and height carried as a point) is
    // raised as OnResized.
    public class ShapeAnnotationCli : IAnnotationCli
    {
        private readonly ref_shared_ptr<IShapeToolAnnotation> m_ShapeAnnotation;
        private readonly ConnectionHandle m_ResizedConnection;

        public delegate void OnResizedDelegate(Point point);

        public event OnResizedDelegate OnResized;

        internal ShapeAnnotationCli(BoxHandle shapeAnnotation)
        {
            m_ShapeAnnotation = new ref_shared_ptr<IShapeToolAnnotation>(shapeAnnotation);
            m_ResizedConnection = EventSubscription.ConnectOrRelease(NativeMethods.qorvwbcli_shape_connect_resized, EditAnnotation,
                new ResizedEventCallbackCli(this), m_ShapeAnnotation);
        }

        public override void Visit(IAnnotationAcceptorCli acceptor)
        {
            acceptor.Accept(this);
        }

        public override void Push(Point point) { }

        public override void Commit() { }

        internal override BoxHandle EditAnnotation => m_ShapeAnnotation.op_MemberSelection();

        public WhiteboardShapeToolType_tag ShapeType
        {
            get
            {
                int type;
                GlueStatus.Check(NativeMethods.qorvwbcli_shape_type(EditAnnotation, out type));
                return (WhiteboardShapeToolType_tag)type;
            }
        }

        protected override void Dispose(bool disposing)
        {
            if (disposing)
            {
                m_ResizedConnection.Dispose();
                m_ShapeAnnotation.Dispose();
            }
        }

        private void NotifyResized(WBFloatPoint point)
        {
            Point at = ValueConverter.ToPoint(point);
            FrontEnd.Raise(this, OnResized, handler => handler(at));
        }

        private sealed class ResizedEventCallbackCli : PointCallbackCli<ShapeAnnotationCli>
        {
            internal ResizedEventCallbackCli(ShapeAnnotationCli owner) : base(owner, (o, p) => o.NotifyResized(p)) { }
        }
    }
}
