/*
 * Checks the bytes and the Content-Type that a web form produces from its fields. Text fields
 * alone give a URL-encoded body, and adding binary data switches the whole form to multipart. The
 * expected multipart text is built from the boundary read back out of the header, so the tests
 * don't depend on its value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/WWWForm.h"

namespace {

using platform::WWWForm;

std::string Body(const WWWForm& f) {
    std::vector<uint8_t> d = f.data();
    return {d.begin(), d.end()};
}

// Takes the rest of the header after the mark, which works only while the boundary is the last
// parameter. at() throws if the header is absent.
std::string Boundary(const WWWForm& f) {
    const std::string type = f.headers().at("Content-Type");
    const std::string mark = "boundary=";
    return type.substr(type.find(mark) + mark.size());
}

TEST(WWWForm, TextFieldsAreUrlEncoded) {
    WWWForm form;
    form.AddField("user name", "a&b=c é");
    form.AddField("level", 12);
    EXPECT_FALSE(form.multipart());
    EXPECT_EQ(Body(form), "user+name=a%26b%3Dc+%C3%A9&level=12");
    EXPECT_EQ(form.headers().at("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(WWWForm::EscapeURL("A-z_0.9*~+/"), "A-z_0.9*%7E%2B%2F");
}

TEST(WWWForm, AFileMakesItMultipart) {
    WWWForm form;
    form.AddField("id", "7");
    form.AddBinaryData("file", {'l', 'o', 'g', 0, '\n'}, "up.zip");
    // The empty file name falls back to the field name, so the body below holds filename="raw".
    form.AddBinaryData("raw", {'x'}, "", "text/plain");
    ASSERT_TRUE(form.multipart());
    const std::string b = Boundary(form);
    ASSERT_GE(b.size(), 20u);
    EXPECT_EQ(form.headers().at("Content-Type"), "multipart/form-data; boundary=" + b);
    // The content holds a zero byte, so the string is given its length of 5; from the literal
    // alone it would end after "log".
    EXPECT_EQ(Body(form), "--" + b + "\r\nContent-Disposition: form-data; name=\"id\"\r\n\r\n7\r\n" +
                              "--" + b + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"up.zip\"\r\n" +
                              "Content-Type: application/octet-stream\r\n\r\n" + std::string("log\0\n", 5) + "\r\n" +
                              "--" + b + "\r\nContent-Disposition: form-data; name=\"raw\"; filename=\"raw\"\r\n" +
                              "Content-Type: text/plain\r\n\r\nx\r\n--" + b + "--\r\n");
}

TEST(WWWForm, NamesAndContentCannotBreakThePartStructure) {
    WWWForm form;
    form.AddBinaryData("f\"ield", {'a'}, "evil\"\r\nX-Injected: 1.txt", "text/plain\r\nX-Other: 2");
    std::string first = Boundary(form);
    std::string clash = "--" + first + "--\r\n";
    // The value holds the closing line of the boundary in use, so the form can't keep that
    // boundary.
    form.AddField("clash", clash);
    std::string b = Boundary(form);
    EXPECT_NE(b, first);  // a value that holds the boundary gets a new one
    std::string body = Body(form);
    EXPECT_NE(body.find("name=\"f%22ield\"; filename=\"evil%22%0D%0AX-Injected: 1.txt\"\r\n"), std::string::npos);
    EXPECT_NE(body.find("Content-Type: text/plainX-Other: 2\r\n"), std::string::npos);
    EXPECT_EQ(body.find("\r\nX-"), std::string::npos);
    // Exactly the three boundary lines of two parts.
    size_t count = 0;
    for (size_t at = body.find("--" + b); at != std::string::npos; at = body.find("--" + b, at + 1)) ++count;
    EXPECT_EQ(count, 3u);
}

}  // namespace
