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
    internal sealed class WhiteboardClient : HeldType { internal const int Kind = 20; }
    internal sealed class IWBEventSink : HeldType { internal const int Kind = 21; }
    internal sealed class IHotDocumentItem : HeldType { internal const int Kind = 22; }
    internal sealed class IHotThumbnail : HeldType { internal const int Kind = 23; }
    internal sealed class IColdDocumentItem : HeldType { internal const int Kind = 24; }
    internal sealed class IColdThumbnail : HeldType { internal const int Kind = 25; }
}
