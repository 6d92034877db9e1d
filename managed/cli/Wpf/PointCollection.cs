using System.Collections.Generic;
using System.Collections.ObjectModel;

namespace System.Windows.Media
{
    // Stands in for WPF's list of points, which Mono does not have.
    public sealed class PointCollection : Collection<Point>
    {
        public PointCollection() { }

        public PointCollection(int capacity) : base(new List<Point>(capacity)) { }

        public PointCollection(IEnumerable<Point> points) : base(new List<Point>(points)) { }
    }
}
