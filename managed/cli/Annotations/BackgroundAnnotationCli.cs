using System.Windows;
using libqorvwbWrapper.Native;
using ostratools;

namespace libqorvwbWrapper
{
    // A page's background file.
    public class BackgroundAnnotationCli : IAnnotationCli
    {
        private readonly ref_shared_ptr<IBackgroundAnnotation> m_BackgroundAnnotation;

        internal BackgroundAnnotationCli(BoxHandle backgroundAnnotation)
        {
            m_BackgroundAnnotation = new ref_shared_ptr<IBackgroundAnnotation>(backgroundAnnotation);
        }

        public override void Visit(IAnnotationAcceptorCli acceptor)
        {
            acceptor.Accept(this);
        }

        public override void Push(Point point) { }

        public override void Commit() { }

        internal override BoxHandle EditAnnotation => m_BackgroundAnnotation.op_MemberSelection();

        public string Path
        {
            get { return NativeText.Read(NativeMethods.qorvwbcli_background_path, EditAnnotation); }
            set
            {
                byte[] text = Utf8UnicodeConverter.ToUtf8(value);
                GlueStatus.Check(NativeMethods.qorvwbcli_background_set_path(EditAnnotation, text, text.Length));
            }
        }

        public WBBackgroundType_tag BackgroundType
        {
            get
            {
                int type;
                GlueStatus.Check(NativeMethods.qorvwbcli_background_type(EditAnnotation, out type));
                return (WBBackgroundType_tag)type;
            }
            set
            {
                GlueStatus.Check(NativeMethods.qorvwbcli_background_set_type(EditAnnotation, (int)value));
            }
        }

        protected override void Dispose(bool disposing)
        {
            if (disposing)
            {
                m_BackgroundAnnotation.Dispose();
            }
        }
    }
}
