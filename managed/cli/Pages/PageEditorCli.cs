using System;
using System.Windows;
using libqorvwbWrapper.Native;
using ostratools;

namespace libqorvwbWrapper
{
    // One page: its five layers, its size, zoom and scroll position.
    public class PageEditorCli : IDisposable, IReleasable
    {
        private readonly ref_shared_ptr<IPageEditor> m_PageEditor;
        private readonly ViewerCanvasCli m_Canvas;
        private readonly ViewerCanvasCli m_TempCanvas;
        private readonly ViewerCanvasCli m_OverlayCanvas;
        private readonly ViewerCanvasCli m_OverlayTempCanvas;
        private readonly ViewerCanvasCli m_BackgroundCanvas;
        private readonly ConnectionHandle m_ChangeScaleConnection;
        private readonly ConnectionHandle m_ChangeTransformConnection;
        private volatile bool m_Disposed;

        public delegate void OnChangeScaleDelegate(double scale);
        public delegate void OnChangeTransformDelegate(Point point);

        public event OnChangeScaleDelegate OnChangeScale;
        public event OnChangeTransformDelegate OnChangeTransform;

        internal PageEditorCli(BoxHandle pageEditor)
        {
            m_PageEditor = Wrappers.Box<IPageEditor>(pageEditor);
            try
            {
                m_Canvas = Layer(NativeMethods.LayerCanvas);
                m_TempCanvas = Layer(NativeMethods.LayerTemp);
                m_OverlayCanvas = Layer(NativeMethods.LayerOverlay);
                m_OverlayTempCanvas = Layer(NativeMethods.LayerOverlayTemp);
                m_BackgroundCanvas = Layer(NativeMethods.LayerBackground);
                m_ChangeScaleConnection = DocumentCallbackBridge.Connect(NativeMethods.qorvwbcli_page_editor_connect_change_scale,
                    Page, new OnChangeScaleEventCallbackCli(this));
                m_ChangeTransformConnection = DocumentCallbackBridge.Connect(NativeMethods.qorvwbcli_page_editor_connect_change_transform,
                    Page, new OnChangeTransformEventCallbackCli(this));
            }
            catch
            {
                foreach (ViewerCanvasCli made in new[] { m_Canvas, m_TempCanvas, m_OverlayCanvas, m_OverlayTempCanvas, m_BackgroundCanvas })
                {
                    made?.Dispose();
                }
                Dispose();
                throw;
            }
        }

        public void Undo()
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_page_editor_undo(Page));
        }

        public void ClearCanvas()
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_page_editor_clear_canvas(Page));
        }

        public string ID => NativeText.Read(NativeMethods.qorvwbcli_page_editor_id, Page);

        public Size Size
        {
            get
            {
                float height, width;
                GlueStatus.Check(NativeMethods.qorvwbcli_page_editor_size(Page, out height, out width));
                return ValueConverter.ToSize(height, width);
            }
        }

        public double Scale => NativeValue.Read<float>(NativeMethods.qorvwbcli_page_editor_scale, Page);

        public Point Location => ValueConverter.ToPoint(NativeValue.Read<WBFloatPoint>(NativeMethods.qorvwbcli_page_editor_location, Page));

        public ViewerCanvasCli Canvas => m_Canvas;

        public ViewerCanvasCli TempCanvas => m_TempCanvas;

        public ViewerCanvasCli OverlayCanvas => m_OverlayCanvas;

        public ViewerCanvasCli OverlayTempCanvas => m_OverlayTempCanvas;

        public ViewerCanvasCli BackgroundCanvas => m_BackgroundCanvas;

        // Releases the core page editor and disconnects; the canvas wrappers stay.
        public void Dispose()
        {
            m_Disposed = true;
            m_ChangeScaleConnection?.Dispose();
            m_ChangeTransformConnection?.Dispose();
            m_PageEditor.Dispose();
        }

        private BoxHandle Page => Wrappers.Held(m_PageEditor, m_Disposed, this);

        bool IReleasable.IsReleased => m_Disposed;

        private ViewerCanvasCli Layer(int layer)
        {
            BoxHandle canvas;
            GlueStatus.Check(NativeMethods.qorvwbcli_page_editor_layer(Page, layer, out canvas));
            return new ViewerCanvasCli(canvas);
        }

        private void NotifyChangeScale(float scale)
        {
            FrontEnd.Raise(this, OnChangeScale, handler => handler(scale));
        }

        private void NotifyChangeTransform(WBFloatPoint point)
        {
            Point moved = ValueConverter.ToPoint(point);
            FrontEnd.Raise(this, OnChangeTransform, handler => handler(moved));
        }

        private sealed class OnChangeScaleEventCallbackCli : WeakCallbackCli<PageEditorCli, float>
        {
            internal OnChangeScaleEventCallbackCli(PageEditorCli owner) : base(owner, (o, s) => o.NotifyChangeScale(s)) { }
        }

        private sealed class OnChangeTransformEventCallbackCli : PointCallbackCli<PageEditorCli>
        {
            internal OnChangeTransformEventCallbackCli(PageEditorCli owner) : base(owner, (o, p) => o.NotifyChangeTransform(p)) { }
        }
    }
}
