using System.Windows;
using libqorvwbWrapper.Native;
using ostratools;

namespace libqorvwbWrapper
{
    // A finished text.
    public class TextAnnotationCli : IAnnotationCli
    {
        private readonly ref_shared_ptr<ITextAnnotation> m_TextAnnotation;

        internal TextAnnotationCli(BoxHandle textAnnotation)
        {
            m_TextAnnotation = new ref_shared_ptr<ITextAnnotation>(textAnnotation);
        }

        public override void Visit(IAnnotationAcceptorCli acceptor)
        {
            acceptor.Accept(this);
        }

        public override void Push(Point point) { }

        public override void Commit() { }

        internal override BoxHandle EditAnnotation => m_TextAnnotation.op_MemberSelection();

        public string Text => NativeText.Read(NativeMethods.qorvwbcli_text_text, EditAnnotation);

        protected override void Dispose(bool disposing)
        {
            if (disposing)
            {
                m_TextAnnotation.Dispose();
            }
        }
    }
}
