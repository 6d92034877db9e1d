using System.Linq;
using NUnit.Framework;

namespace libqorvwbWrapper.Tests
{
    // The assembly shows the front end what the wrapper's interface names and
    // nothing of the glue behind it.
    [TestFixture]
    public class PublicApiTests
    {
        [Test]
        public void TheAssemblyExportsExactlyTheWrappersTypes()
        {
            var exported = typeof(IAnnotationCli).Assembly.GetExportedTypes().Select(t => t.FullName).OrderBy(n => n, System.StringComparer.Ordinal);
            Assert.That(exported, Is.EqualTo(new[]
            {
                "System.Windows.Media.Color",
                "System.Windows.Media.PointCollection",
                "libqorvwbWrapper.BackgroundAnnotationCli",
                "libqorvwbWrapper.ColorConverterCli",
                "libqorvwbWrapper.DocumentEditorCli",
                "libqorvwbWrapper.DocumentEditorCli+OnChangePageDelegate",
                "libqorvwbWrapper.DocumentEditorCli+OnDestroyToolDelegate",
                "libqorvwbWrapper.DocumentEditorCli+OnPageAddedDelegate",
                "libqorvwbWrapper.DocumentEditorCli+OnPageRemovedDelegate",
                "libqorvwbWrapper.DocumentEditorCli+OnSubscribeDocumentDelegate",
                "libqorvwbWrapper.DownloadCallbackDelegate",
                "libqorvwbWrapper.EditableTextAnnotationCli",
                "libqorvwbWrapper.EditableTextAnnotationCli+OnMoveDelegate",
                "libqorvwbWrapper.FreehandAnnotationCli",
                "libqorvwbWrapper.FreehandAnnotationCli+OnAddPointDelegate",
                "libqorvwbWrapper.IAnnotationAcceptorCli",
                "libqorvwbWrapper.IAnnotationCli",
                "libqorvwbWrapper.IDownloaderCli",
                "libqorvwbWrapper.PageEditorCli",
                "libqorvwbWrapper.PageEditorCli+OnChangeScaleDelegate",
                "libqorvwbWrapper.PageEditorCli+OnChangeTransformDelegate",
                "libqorvwbWrapper.PageRemoveCli",
                "libqorvwbWrapper.PageSummaryCli",
                "libqorvwbWrapper.PointerAnnotationCli",
                "libqorvwbWrapper.PointerAnnotationCli+OnMoveDelegate",
                "libqorvwbWrapper.ShapeAnnotationCli",
                "libqorvwbWrapper.ShapeAnnotationCli+OnResizedDelegate",
                "libqorvwbWrapper.SubscribeDocumentCli",
                "libqorvwbWrapper.TextAnnotationCli",
                "libqorvwbWrapper.Utf8UnicodeConverter",
                "libqorvwbWrapper.ViewerCanvasCli",
                "libqorvwbWrapper.ViewerCanvasCli+OnAddAnnotationDelegate",
                "libqorvwbWrapper.ViewerCanvasCli+OnRemoveAnnotationDelegate",
                "libqorvwbWrapper.WBBackgroundType_tag",
                "libqorvwbWrapper.WeakReferrer`1",
                "libqorvwbWrapper.WhiteboardMouseModifierFlag_tag",
                "libqorvwbWrapper.WhiteboardShapeToolType_tag",
                "libqorvwbWrapper.WhiteboardToolType_tag",
                "libqorvwbWrapper.Wpf.Application",
                "libqorvwbWrapper.Wpf.Dispatcher",
                "ostratools.ref_shared_ptr`1",
            }).AsCollection);
        }

        [Test]
        public void TheAcceptorDeclaresItsOverloadsInTheirOrder()
        {
            var parameters = typeof(IAnnotationAcceptorCli).GetMethods().Select(m => m.GetParameters().Single().ParameterType);
            Assert.That(parameters, Is.EqualTo(new[]
            {
                typeof(EditableTextAnnotationCli), typeof(TextAnnotationCli), typeof(ShapeAnnotationCli),
                typeof(FreehandAnnotationCli), typeof(PointerAnnotationCli), typeof(BackgroundAnnotationCli),
            }));
        }
    }
}
