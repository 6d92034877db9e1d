namespace libqorvwbWrapper
{
    // The front end's dispatch on the kind of an annotation.
    public interface IAnnotationAcceptorCli
    {
        void Accept(EditableTextAnnotationCli annotation);
        void Accept(TextAnnotationCli annotation);
        void Accept(ShapeAnnotationCli annotation);
        void Accept(FreehandAnnotationCli annotation);
        void Accept(PointerAnnotationCli annotation);
        void Accept(BackgroundAnnotationCli annotation);
    }
}
