using libqorvwbWrapper.Native;

namespace libqorvwbWrapper
{
    // A new wrapper for a core annotation, chosen by its type code; none for
    // removals and unknown codes. The wrapper shares ownership of the object.
    internal static class AnnotationCliFactory
    {
        internal static IAnnotationCli CreateAnnotationCli(BoxHandle editAnnotation)
        {
            int type;
            BoxHandle typed;
            GlueStatus.Check(NativeMethods.qorvwbcli_annotation_cast(editAnnotation, out type, out typed));
            if (typed.IsInvalid)
            {
                typed.Dispose();
                return null;
            }
            switch (type)
            {
                case 1: return new BackgroundAnnotationCli(typed);
                case 2: return new FreehandAnnotationCli(typed);
                case 3: return new PointerAnnotationCli(typed);
                case 5: return new ShapeAnnotationCli(typed);
                case 6: return new TextAnnotationCli(typed);
                case 7: return new EditableTextAnnotationCli(typed);
                default:
                    typed.Dispose();
                    return null;
            }
        }
    }
}
