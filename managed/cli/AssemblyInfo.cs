using System.Reflection;
using System.Runtime.CompilerServices;

[assembly: AssemblyTitle("libqorvwb-cli")]
[assembly: AssemblyVersion("1.0.0.0")]
// The managed tests reach the wrapper factory, which only the canvases use.
[assembly: InternalsVisibleTo("libqorvwb-cli.tests")]
