using System;
using NUnit.Framework;
using ostratools;

namespace libqorvwbWrapper.Tests
{
    [TestFixture]
    public class OwnershipBoxTests
    {
        [Test]
        public void AnEmptyBoxHoldsNothingBeforeAndAfterDispose()
        {
            var box = new ref_shared_ptr<ITextAnnotation>();
            Assert.That((bool)box, Is.False);
            Assert.Throws<NullReferenceException>(() => box.op_MemberSelection());
            box.Dispose();
            Assert.That((bool)box, Is.False);
            box.Dispose();
        }

        [Test]
        public void DisposeReleasesTheCoreObject()
        {
            using (var edit = TestGlue.Make(2))
            using (var observer = new TestGlue.Observer(edit))
            {
                var wrapper = TestGlue.Wrap(edit);
                edit.Dispose();
                Assert.That(observer.Expired, Is.False, "the wrapper shares the object");
                wrapper.Dispose();
                Assert.That(observer.Expired, Is.True);
                Assert.Throws<ObjectDisposedException>(() => { var id = wrapper.ID; });
            }
        }

        [Test]
        public void TheFinalizerReleasesWhatNobodyDisposed()
        {
            TestGlue.Observer observer = null;
            try
            {
                Assert.That(TestGlue.OnFreshObjects(n =>
                {
                    observer?.Dispose();
                    return TestGlue.RunAndCollect(() =>
                    {
                        var edit = TestGlue.Make(6);
                        observer = new TestGlue.Observer(edit);
                        TestGlue.Wrap(edit);
                        edit.Dispose();
                    }, () => observer.Expired);
                }), Is.True, "the finalizer released the annotation");
            }
            finally
            {
                observer?.Dispose();
            }
        }

        [Test]
        public void AssigningMovesThePointerIn()
        {
            using (var first = TestGlue.Make(2))
            using (var observer = new TestGlue.Observer(first))
            {
                var box = new ref_shared_ptr<IEditAnnotation>();
                box.op_Assign(TestGlue.Make(2));
                Assert.That((bool)box, Is.True);
                box.op_Assign(first);
                Assert.That(first.IsClosed, Is.True, "the source box is taken over");
                Assert.That(observer.Expired, Is.False);
                box.op_Assign(TestGlue.Make(2));
                Assert.That(observer.Expired, Is.True, "the old reference is released");
                box.Dispose();
            }
        }

        [Test]
        public void ABoxOfAnotherInterfaceIsRefused()
        {
            using (var edit = TestGlue.Make(2))
            {
                Assert.Throws<InvalidCastException>(() => new ref_shared_ptr<ITextAnnotation>(edit));
                var text = new ref_shared_ptr<ITextAnnotation>();
                Assert.Throws<InvalidCastException>(() => text.op_Assign(TestGlue.Make(2)));
                text.Dispose();
            }
        }
    }
}
