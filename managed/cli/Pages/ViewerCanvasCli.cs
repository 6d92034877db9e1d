using System;
using System.Collections.Generic;
using libqorvwbWrapper.Native;
using ostratools;

namespace libqorvwbWrapper
{
    // One layer of a page and the wrappers of the annotations on it, kept in
    // step with the core's notices once first built.
    public class ViewerCanvasCli : IDisposable, IReleasable
    {
        private readonly ref_shared_ptr<IViewerCanvas> m_ViewerCanvas;
        private readonly object m_AnnotationsLock = new object();
        private AnnotationList m_AnnotationList;
        private readonly ConnectionHandle m_AddConnection;
        private readonly ConnectionHandle m_RemoveConnection;
        private volatile bool m_Disposed;

        public delegate void OnAddAnnotationDelegate(IAnnotationCli annotation);
        public delegate void OnRemoveAnnotationDelegate(IAnnotationCli annotation);

        // Raised under the annotation lock (a handler may read Annotations).
        public event OnAddAnnotationDelegate OnAddAnnotation;
        public event OnRemoveAnnotationDelegate OnRemoveAnnotation;

        internal ViewerCanvasCli(BoxHandle viewerCanvas)
        {
            m_ViewerCanvas = Wrappers.Box<IViewerCanvas>(viewerCanvas);
            try
            {
                m_AddConnection = DocumentCallbackBridge.Connect(NativeMethods.qorvwbcli_viewer_canvas_connect_add_annotation,
                    Canvas, new AddAnnotationEvent(this));
                m_RemoveConnection = DocumentCallbackBridge.Connect(NativeMethods.qorvwbcli_viewer_canvas_connect_remove_annotation,
                    Canvas, new RemoveAnnotationEvent(this));
            }
            catch
            {
                Dispose();
                throw;
            }
        }

        // A new list of the wrappers, in the canvas's order.
        public List<IAnnotationCli> Annotations
        {
            get
            {
                using (new Locker(m_AnnotationsLock))
                {
                    SetUpAnnotationClisIfNotYet();
                    return new List<IAnnotationCli>(m_AnnotationList.Wrappers);
                }
            }
        }

        // The wrappers of one annotation type code, in list order.
        public List<T> GetAnnotationClis<T>(int type) where T : IAnnotationCli
        {
            using (new Locker(m_AnnotationsLock))
            {
                SetUpAnnotationClisIfNotYet();
                var found = new List<T>();
                foreach (IAnnotationCli annotation in m_AnnotationList.Wrappers)
                {
                    if (annotation.Type == type)
                    {
                        found.Add((T)annotation);
                    }
                }
                return found;
            }
        }

        // Releases the core canvas and disconnects; the annotation wrappers stay.
        public void Dispose()
        {
            // A notice in progress ends first; later ones see the flag.
            using (new Locker(m_AnnotationsLock))
            {
                m_Disposed = true;
            }
            m_AddConnection?.Dispose();
            m_RemoveConnection?.Dispose();
            m_ViewerCanvas.Dispose();
        }

        private BoxHandle Canvas => Wrappers.Held(m_ViewerCanvas, m_Disposed, this);

        // The caller holds the annotation lock.
        bool IReleasable.IsReleased => m_Disposed;

        private void SetUpAnnotationClisIfNotYet()
        {
            if (m_AnnotationList != null)
            {
                return;
            }
            var list = new AnnotationList();
            foreach (IAnnotationCli wrapper in BoxList.Read(NativeMethods.qorvwbcli_viewer_canvas_annotations, Canvas, entry =>
            {
                using (entry)
                {
                    return AnnotationCliFactory.CreateAnnotationCli(entry);
                }
            }))
            {
                list.Append(wrapper, wrapper.ID);
            }
            m_AnnotationList = list;
        }

        // A notice changes the list, once built, while the canvas is not disposed.
        private void OnNotice(BoxHandle annotation, Action<BoxHandle> change)
        {
            using (annotation)
            using (new Locker(m_AnnotationsLock))
            {
                if (!m_Disposed)
                {
                    SetUpAnnotationClisIfNotYet();
                    change(annotation);
                }
            }
        }

        private void NotifyAddAnnotaiton(BoxHandle annotation)
        {
            OnNotice(annotation, a =>
            {
                IAnnotationCli added = AnnotationCliFactory.CreateAnnotationCli(a);
                if (added == null)
                {
                    return;
                }
                string id = added.ID;
                IAnnotationCli held = m_AnnotationList.First(id);
                if (held != null)
                {
                    added.Dispose();
                    added = held;
                }
                else
                {
                    m_AnnotationList.Append(added, id);
                }
                FrontEnd.Raise(this, OnAddAnnotation, handler => handler(added));
            });
        }

        private void NotifyRemoveAnnotaiton(BoxHandle annotation)
        {
            OnNotice(annotation, a =>
            {
                IAnnotationCli removed = m_AnnotationList.RemoveFirst(NativeText.Read(NativeMethods.qorvwbcli_annotation_id, a));
                if (removed != null)
                {
                    FrontEnd.Raise(this, OnRemoveAnnotation, handler => handler(removed));
                }
            });
        }

        private sealed class AddAnnotationEvent : WeakCallbackCli<ViewerCanvasCli, BoxHandle>
        {
            internal AddAnnotationEvent(ViewerCanvasCli owner) : base(owner, (o, a) => o.NotifyAddAnnotaiton(a)) { }
        }

        private sealed class RemoveAnnotationEvent : WeakCallbackCli<ViewerCanvasCli, BoxHandle>
        {
            internal RemoveAnnotationEvent(ViewerCanvasCli owner) : base(owner, (o, a) => o.NotifyRemoveAnnotaiton(a)) { }
        }
    }
}
