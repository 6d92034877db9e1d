namespace libqorvwbWrapper
{
    // One callback interface per call signature of the core's events.
    internal interface ICallbackCli<T1>
    {
        void OnCallback(T1 argument);
    }

    internal interface ICallbackCli<T1, T2>
    {
        void OnCallback(T1 first, T2 second);
    }
}
