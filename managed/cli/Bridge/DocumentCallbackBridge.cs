using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using libqorvwbWrapper.Native;

namespace libqorvwbWrapper
{
    // The static functions of the document, page and canvas signatures, as
    // CallbackBridge has them for the others: each finds its callback object
    // by the handle and lets nothing escape into the native frames below.
    internal static class DocumentCallbackBridge
    {
        private static readonly NativeMethods.BoxFunction s_Box = OnBox;
        private static readonly NativeMethods.BoxCountFunction s_BoxCount = OnBoxCount;
        private static readonly NativeMethods.FloatFunction s_Float = OnFloat;
        private static readonly NativeMethods.IntFunction s_Int = OnInt;
        private static readonly NativeMethods.SubscribedFunction s_Subscribed = OnSubscribed;
        private static readonly NativeMethods.TextListFunction s_TextList = OnTextList;

        static DocumentCallbackBridge()
        {
            // The handles given out here are freed through the common bridge.
            RuntimeHelpers.RunClassConstructor(typeof(CallbackBridge).TypeHandle);
            var functions = new NativeMethods.DocumentBridgeFunctions
            {
                Box = Marshal.GetFunctionPointerForDelegate(s_Box),
                BoxCount = Marshal.GetFunctionPointerForDelegate(s_BoxCount),
                FloatValue = Marshal.GetFunctionPointerForDelegate(s_Float),
                IntValue = Marshal.GetFunctionPointerForDelegate(s_Int),
                Subscribed = Marshal.GetFunctionPointerForDelegate(s_Subscribed),
                TextList = Marshal.GetFunctionPointerForDelegate(s_TextList),
            };
            GlueStatus.Check(NativeMethods.qorvwbcli_document_bridge_register(ref functions));
        }

        // A strong handle to the callback object, which the glue owns from the
        // call it is passed to.
        internal static IntPtr MakeCallbackCliWrapper(object callback)
        {
            return GCHandle.ToIntPtr(GCHandle.Alloc(callback));
        }

        // Connects the callback object; a refused connection fails with the
        // glue's error.
        internal static ConnectionHandle Connect(ConnectFunction connect, BoxHandle box, object callback)
        {
            ConnectionHandle connection;
            GlueStatus.Check(connect(box, MakeCallbackCliWrapper(callback), out connection));
            return connection;
        }

        private static T Target<T>(IntPtr handle) where T : class
        {
            return (T)GCHandle.FromIntPtr(handle).Target;
        }

        // The lent box becomes a box of the callback's own.
        private static BoxHandle Share(IntPtr box)
        {
            BoxHandle shared;
            GlueStatus.Check(NativeMethods.qorvwbcli_box_share(box, out shared));
            return shared;
        }

        private static void OnBox(IntPtr handle, IntPtr box)
        {
            try
            {
                Target<ICallbackCli<BoxHandle>>(handle).OnCallback(Share(box));
            }
            catch (Exception e)
            {
                CallbackBridge.Report(e);
            }
        }

        private static void OnBoxCount(IntPtr handle, IntPtr box, uint count)
        {
            try
            {
                Target<ICallbackCli<BoxHandle, uint>>(handle).OnCallback(Share(box), count);
            }
            catch (Exception e)
            {
                CallbackBridge.Report(e);
            }
        }

        private static void OnFloat(IntPtr handle, float value)
        {
            try
            {
                Target<ICallbackCli<float>>(handle).OnCallback(value);
            }
            catch (Exception e)
            {
                CallbackBridge.Report(e);
            }
        }

        private static void OnInt(IntPtr handle, int value)
        {
            try
            {
                Target<ICallbackCli<int>>(handle).OnCallback(value);
            }
            catch (Exception e)
            {
                CallbackBridge.Report(e);
            }
        }

        private static void OnSubscribed(IntPtr handle, IntPtr data)
        {
            try
            {
                var lent = (LentSubscribedDocument)Marshal.PtrToStructure(data, typeof(LentSubscribedDocument));
                Target<ICallbackCli<LentSubscribedDocument>>(handle).OnCallback(lent);
            }
            catch (Exception e)
            {
                CallbackBridge.Report(e);
            }
        }

        private static void OnTextList(IntPtr handle, LentText text, IntPtr texts, int count)
        {
            try
            {
                var list = new List<string>(count);
                int stride = Marshal.SizeOf(typeof(LentText));
                for (int i = 0; i < count; ++i)
                {
                    list.Add(((LentText)Marshal.PtrToStructure(texts + i * stride, typeof(LentText))).Read());
                }
                Target<ICallbackCli<string, IList<string>>>(handle).OnCallback(text.Read(), list);
            }
            catch (Exception e)
            {
                CallbackBridge.Report(e);
            }
        }
    }
}
