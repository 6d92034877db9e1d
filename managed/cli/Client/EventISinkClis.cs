namespace libqorvwbWrapper
{
    // What the front end hands the client to hear sharing notices; no sink
    // means that they are dropped.
    public class EventISinkClis
    {
        public IWBEventSinkCli iWBEventSinkCli { get; set; }
    }
}
