using System;
using System.Windows;
using System.Windows.Media;
using libqorvwbWrapper.Native;

namespace libqorvwbWrapper
{
    // A mark on a canvas as the front end sees it. Every property reads the
    // core object at the moment of the access.
    public abstract class IAnnotationCli : IDisposable, IReleasable
    {
        private bool m_Released;

        public abstract void Visit(IAnnotationAcceptorCli acceptor);

        public abstract void Push(Point point);

        public abstract void Commit();

        internal abstract BoxHandle EditAnnotation { get; }

        // The core's annotation type code, 1 to 7.
        public int Type
        {
            get
            {
                int type;
                GlueStatus.Check(NativeMethods.qorvwbcli_annotation_type(EditAnnotation, out type));
                return type;
            }
        }

        public string ID => NativeText.Read(NativeMethods.qorvwbcli_annotation_id, EditAnnotation);

        public Color Color
        {
            get
            {
                uint rgba;
                GlueStatus.Check(NativeMethods.qorvwbcli_annotation_color(EditAnnotation, out rgba));
                return ColorConverterCli.ToColor(rgba);
            }
        }

        public double Weight => Metric(NativeMethods.MetricWeight);

        public Point InitialPoint
        {
            get
            {
                WBFloatPoint point;
                GlueStatus.Check(NativeMethods.qorvwbcli_annotation_initial_point(EditAnnotation, out point));
                return ValueConverter.ToPoint(point);
            }
        }

        public double X => Metric(NativeMethods.MetricX);

        public double Y => Metric(NativeMethods.MetricY);

        public double Width => Metric(NativeMethods.MetricWidth);

        public double Height => Metric(NativeMethods.MetricHeight);

        public void Dispose()
        {
            m_Released = true;
            Dispose(true);
            GC.SuppressFinalize(this);
        }

        // Releases the box and the connections; their handles finalize
        // themselves when nobody disposes the wrapper.
        protected virtual void Dispose(bool disposing) { }

        bool IReleasable.IsReleased => m_Released;

        private double Metric(int metric)
        {
            float value;
            GlueStatus.Check(NativeMethods.qorvwbcli_annotation_metric(EditAnnotation, metric, out value));
            return value;
        }
    }
}
