using System.Windows;
using System.Windows.Media;
using libqorvwbWrapper.Native;

namespace libqorvwbWrapper
{
    // A text while it is typed: the front end edits it, each move of it is
    // raised as OnMove.
    public class EditableTextAnnotationCli : TextAnnotationCli
    {
        private readonly ConnectionHandle m_MoveConnection;

        public delegate void OnMoveDelegate(Point point);

        public event OnMoveDelegate OnMove;

        internal EditableTextAnnotationCli(BoxHandle textAnnotation) : base(textAnnotation)
        {
            try
            {
                m_MoveConnection = EventSubscription.Connect(NativeMethods.qorvwbcli_annotation_connect_move,
                    EditAnnotation, new MoveEventCallbackCli(this));
            }
            catch
            {
                base.Dispose(true);
                throw;
            }
        }

        public override void Visit(IAnnotationAcceptorCli acceptor)
        {
            acceptor.Accept(this);
        }

        public override void Commit()
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_annotation_commit(EditAnnotation));
        }

        // The text box, which the glue casts to the editable text on each use.
        internal BoxHandle EditableTextAnnotation => EditAnnotation;

        public uint MaxTextLength
        {
            get
            {
                uint length;
                GlueStatus.Check(NativeMethods.qorvwbcli_editable_text_max_length(EditableTextAnnotation, out length));
                return length;
            }
        }

        public void SetText(string text)
        {
            byte[] utf8 = Utf8UnicodeConverter.ToUtf8(text);
            GlueStatus.Check(NativeMethods.qorvwbcli_editable_text_set_text(EditableTextAnnotation, utf8, utf8.Length));
        }

        public void SetColor(Color color)
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_annotation_set_color(EditAnnotation, ColorConverterCli.ToRgba(color)));
        }

        public void SetWeight(double weight)
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_annotation_set_weight(EditAnnotation, (float)weight));
        }

        public void MoveDelta(Point delta)
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_editable_text_move_delta(EditableTextAnnotation,
                ValueConverter.ToFloatPoint(delta)));
        }

        public void ResetPosition()
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_editable_text_reset_position(EditableTextAnnotation));
        }

        public void Cancel()
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_editable_text_cancel(EditableTextAnnotation));
        }

        protected override void Dispose(bool disposing)
        {
            if (disposing)
            {
                m_MoveConnection.Dispose();
            }
            base.Dispose(disposing);
        }

        private void NotifyMove(WBFloatPoint point)
        {
            Point at = ValueConverter.ToPoint(point);
            FrontEnd.Raise(this, OnMove, handler => handler(at));
        }

        private sealed class MoveEventCallbackCli : PointCallbackCli<EditableTextAnnotationCli>
        {
            internal MoveEventCallbackCli(EditableTextAnnotationCli owner) : base(owner, (o, p) => o.NotifyMove(p)) { }
        }
    }
}
