namespace libqorvwbWrapper
{
    // The callback interfaces of the client's signatures beyond two arguments,
    // and the one without any.
    internal interface ICallbackCli
    {
        void OnCallback();
    }

    internal interface ICallbackCli<T1, T2, T3>
    {
        void OnCallback(T1 first, T2 second, T3 third);
    }

    internal interface ICallbackCli<T1, T2, T3, T4>
    {
        void OnCallback(T1 first, T2 second, T3 third, T4 fourth);
    }
}
