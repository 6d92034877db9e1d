namespace libqorvwbWrapper.Native
{
    internal delegate int ValueGetter<T>(BoxHandle box, out T value);

    // Reads one value that the glue answers through an out parameter.
    internal static class NativeValue
    {
        internal static T Read<T>(ValueGetter<T> getter, BoxHandle box)
        {
            T value;
            GlueStatus.Check(getter(box, out value));
            return value;
        }
    }
}
