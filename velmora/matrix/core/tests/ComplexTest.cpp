/*
 * Pins a complex number's defaults, what its setters do to the tag, and which of its operations
 * hand back the receiver.
 */
#include "velmora/matrix/core/clsComplex.h"

#include <gtest/gtest.h>

namespace matrix {
namespace {

TEST(Complex, ANewNumberIsZeroWithEmptyTagAndName) {
    const auto z = clsComplex::create();
    EXPECT_EQ(z->Real, 0);
    EXPECT_EQ(z->Image, 0);
    EXPECT_EQ(z->TypeOfMatrix, "");
    EXPECT_EQ(z->Name, "");
    EXPECT_EQ(z->kind(), ClassKind::Complex);
}

TEST(Complex, SettersAndTheTag) {
    const auto z = clsComplex::create();
    z->TypeOfMatrix = "r";
    z->SetReal(1);
    z->SetImage(2);
    EXPECT_EQ(z->TypeOfMatrix, "r");
    // The "r" set above outlives SetReal and SetImage; SetComplex writes both parts and also
    // empties the tag.
    z->SetComplex(3, -4);
    EXPECT_EQ(z->Real, 3);
    EXPECT_EQ(z->Image, -4);
    EXPECT_EQ(z->TypeOfMatrix, "");
}

TEST(Complex, TransposeIsTheReceiverTheOthersAreNewObjects) {
    const auto z = clsComplex::create(1, 2);
    z->Name = "z";
    const auto t = z->Transpose();
    t->SetReal(5);
    EXPECT_EQ(z->Real, 5);
    // Writing 5 through t changed z, as both are one object; writing 0 through these must leave
    // z's 5.
    for (const auto& other : {z->Conj(), z->CTranspose(), z->CopyObject()}) {
        EXPECT_NE(other, z);
        EXPECT_EQ(other->Name, "");
        other->SetReal(0);
        EXPECT_EQ(z->Real, 5);
    }
    EXPECT_EQ(z->Conj()->Image, -2);
    EXPECT_EQ(z->CopyObject()->Image, 2);
}

}  // namespace
}  // namespace matrix
