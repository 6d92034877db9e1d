namespace ostratools
{
    // Names for the core interfaces that boxes hold; each carries the glue's
    // kind of box, so that a box is never read as another interface.
    internal abstract class HeldType { }
    internal sealed class IEditAnnotation : HeldType { internal const int Kind = 1; }
    internal sealed class IBackgroundAnnotation : HeldType { internal const int Kind = 2; }
    internal sealed class IFreehandAnnotation : HeldType { internal const int Kind = 3; }
    internal sealed class IPointerAnnotation : HeldType { internal const int Kind = 4; }
    internal sealed class IShapeToolAnnotation : HeldType { internal const int Kind = 5; }
    internal sealed class ITextAnnotation : HeldType { internal const int Kind = 6; }
    internal sealed class IDocumentEditor : HeldType { internal const int Kind = 7; }
    internal sealed class IPageEditor : HeldType { internal const int Kind = 8; }
    internal sealed class IViewerCanvas : HeldType { internal const int Kind = 9; }
}
