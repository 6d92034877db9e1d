using System;

namespace libqorvwbWrapper.Wpf
{
    // Stands in for the running WPF application, which Mono lacks: the one
    // place that a client made without a dispatcher takes its dispatcher from.
    public class Application
    {
        private static Application s_Current;

        public Application(Dispatcher dispatcher)
        {
            Dispatcher = dispatcher ?? throw new ArgumentNullException(nameof(dispatcher));
            s_Current = this;
        }

        public static Application Current => s_Current;

        public Dispatcher Dispatcher { get; }
    }
}
