/*
 * Checks how the engine treats its resources, settings and network: broken files are logged by
 * name and yield nothing, sounds that are cut short are not played, settings outlive the object
 * that wrote them, and answers arrive with a frame. The fixture's folders hold the files that a
 * test writes, its fake audio and transport stand in for the device and the network, and
 * `complaints` collects what the engine logs.
 */
#include <gmock/gmock.h>

#include "support/EngineTest.h"

namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Resources = support::EngineTest;

TEST_F(Resources, BrokenOnesAreLoggedByNameAndGiveNothing) {
  // Twenty bytes end inside the image header, after the width and before the height.
  content.write("cut.png", support::solidPng(8, 8).substr(0, 20));
  // Well-formed XML, but the frame "a" has none of its fields.
  content.write("bad.plist", "<plist><dict><key>frames</key><dict><key>a</key><dict/></dict></dict></plist>");
  content.write("bad.fnt", "info size=x\n");

  EXPECT_EQ(textureCache().addImage("cut.png"), nullptr);
  frameCache().addSheet("bad.plist", Texture::create());
  EXPECT_EQ(frameCache().find("a"), nullptr);
  EXPECT_EQ(BitmapLabel::create("text", "bad.fnt")->getContentSize(), Size());
  EXPECT_TRUE(loadPropertyList("none.plist").empty());
  engine::audio().playEffect("none.wav");
  // The list must match exactly and in order: one complaint for each broken resource, and none
  // from the lookup of "a".
  EXPECT_THAT(complaints, ElementsAre(HasSubstr("cut.png"), HasSubstr("bad.plist"), HasSubstr("bad.fnt"),
                                      HasSubstr("none.plist"), HasSubstr("none.wav")));

  // Four pixels of four bytes need 16 bytes, so this is one too few. PVRTC data has a smallest
  // size, 32 bytes at 4 bits a pixel, however small the picture.
  const std::uint8_t pixels[15] = {};
  EXPECT_FALSE(Texture::create()->setPixels(pixels, PixelFormat::RGBA8888, 2, 2));
  EXPECT_FALSE(Texture::create()->setPixels(pixels, PixelFormat::PVRTC4, 2, 2));
}

/// A mono 16-bit sound of that many samples, in the one container that the content's sounds come in.
std::string wave(std::uint32_t samples) {
  // Lowest byte first, as the format wants: 22050 is 0x5622 and becomes 22 56 00 00 in four bytes.
  const auto word = [](std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xff);
    return out;
  };
  const std::uint32_t data = samples * 2;
  // The first size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
  // data chunk's head make 36, plus the samples. The byte rate is 22050 samples of 2 bytes, 44100.
  return "RIFF" + word(36 + data, 4) + "WAVE" + "fmt " + word(16, 4) + word(1, 2) + word(1, 2) + word(22050, 4) +
         word(44100, 4) + word(2, 2) + word(16, 2) + "data" + word(data, 4) + std::string(data, '\0');
}

TEST_F(Resources, ASoundThatIsCutShortIsNamedAndNeverReachesTheDevice) {
  // 44 bytes of headers and 200 of samples. Half of it, 122 bytes, has whole headers but only 78
  // bytes of sound; 30 bytes end inside the format chunk, and 2 inside the first tag.
  const std::string whole = wave(100);
  content.write("whole.wav", whole);
  content.write("cut.wav", whole.substr(0, whole.size() / 2));
  content.write("header.wav", whole.substr(0, 30));
  content.write("stub.wav", whole.substr(0, 2));

  // The names that come twice show that a good sound plays again and that a broken one is named
  // again at each try.
  for (const char* name : {"whole.wav", "cut.wav", "header.wav", "stub.wav", "whole.wav", "cut.wav"})
    engine::audio().playEffect(name);
  engine::audio().playMusic("cut.wav", true);

  EXPECT_THAT(audio.effects, ElementsAre("whole.wav", "whole.wav"));
  EXPECT_THAT(audio.music, IsEmpty());
  EXPECT_FALSE(engine::audio().isMusicPlaying());
  EXPECT_THAT(complaints, ElementsAre(HasSubstr("cut.wav"), HasSubstr("header.wav"), HasSubstr("stub.wav"),
                                      HasSubstr("cut.wav"), HasSubstr("cut.wav")));
}

TEST_F(Resources, ASpriteKeepsItsTextureAfterTheSheetIsReleased) {
  const RefPtr<Sprite> sprite = Sprite::createWithFrame(addFrames({"a.png"}, {8, 4}));
  // Both caches let go, as the two lookups below confirm, so the size at the end can only come
  // through the sprite's own hold on the texture.
  frameCache().removeSheet(content.path() / "sheet1.plist");
  textureCache().remove("sheet1.png");
  frame();
  EXPECT_EQ(frameCache().find("a.png"), nullptr);
  EXPECT_EQ(textureCache().find("sheet1.png"), nullptr);
  EXPECT_EQ(sprite->getTexture()->getContentSize(), Size(8, 4));
}

TEST_F(Resources, PropertyListsKeepFileOrderAndNest) {
  // The keys are in no alphabetical order, so sorting them would show. The single space must
  // survive as a value, and the entity must be decoded.
  content.write("a.plist", R"(<plist><dict><key>z</key><string>a &amp; b</string><key>n</key><integer>5</integer>
      <key>d</key><dict><key>blank</key><string> </string></dict></dict></plist>)");
  writable.write("b.plist", content.read("a.plist"));

  const Dictionary list = loadPropertyList("a.plist");
  EXPECT_EQ(list.entries().at(0).key + list.entries().at(1).key + list.entries().at(2).key, "znd");
  EXPECT_EQ(list.text("z") + list.text("n") + list.dictionary("d").text("blank"), "a & b5 ");
  // Asking for the text of a dictionary gives the same empty text as asking for a missing key.
  EXPECT_EQ(list.text("d") + list.text("missing"), "");
  EXPECT_TRUE(loadPropertyList("b.plist").empty()) << "the writable folder is never searched";
}

TEST_F(Resources, SettingsPersistWithoutAFlushAndABrokenFileIsSetAside) {
  writable.write("settings.plist", "<plist><di");
  EXPECT_TRUE(preferences().getBool("music", true));
  preferences().setBool("music", false);
  preferences().setString("name", "<Zoë>");
  // The old bytes are kept under another name, and the new settings do not overwrite them.
  EXPECT_EQ(writable.read("settings.plist.broken"), "<plist><di");

  // A second object sees only what has reached the disk, though nothing here asked for a flush.
  // The name also tests the escaping of markup and a letter outside ASCII.
  Preferences nextRun;
  EXPECT_FALSE(nextRun.getBool("music", true));
  EXPECT_EQ(nextRun.getString("name"), "<Zoë>");
  // A text that is no number gives the default, as a missing key would.
  EXPECT_EQ(nextRun.getInt("name", 7), 7);
}

using Network = support::EngineTest;

TEST_F(Network, AResponseComesInALaterFrameAndOnly200Succeeds) {
  std::vector<std::string> heard;
  HttpRequest* request = HttpRequest::create();
  request->onResponse = [&](const HttpResponse& response) {
    heard.push_back((response.succeeded ? "good " : "bad ") + response.body);
  };
  request->body = "first";
  http().send(request);
  // The same request is changed and sent again. The first call must still carry "first", so the
  // body has to be taken when it is sent.
  request->body = "second";
  http().send(request);
  transport.respond("a");
  // 204 is a success in HTTP but not here; the body is passed on all the same.
  transport.respond("b", 204);
  EXPECT_THAT(heard, IsEmpty());

  frame();
  EXPECT_EQ(transport.calls.at(0).body, "first");
  EXPECT_THAT(heard, ElementsAre("good a", "bad b"));
}

TEST_F(Network, AFailedSocketGivesAnErrorThenACloseInWhichItMayBeDeleted) {
  struct Client : WebSocket::Delegate {
    void onOpen(WebSocket*) override { heard.emplace_back("open"); }
    void onMessage(WebSocket*, std::string_view data) override { heard.emplace_back(data); }
    void onError(WebSocket* failed, WebSocket::Error error) override {
      heard.push_back("error " + std::to_string(static_cast<int>(error)));
      // Closing from within the error must not bring a second `onClose`: the test expects exactly
      // one.
      failed->close();
    }
    void onClose(WebSocket* closed) override {
      heard.push_back("close " + std::to_string(static_cast<int>(closed->getReadyState())));
      // Deletes the socket inside its own callback, so the engine may not touch it once `onClose`
      // returns. `heard` belongs to the client and stays.
      socket.reset();
    }
    std::unique_ptr<WebSocket> socket = std::make_unique<WebSocket>();
    std::vector<std::string> heard;
  } client;

  ASSERT_TRUE(client.socket->open(client, "ws://host:1"));
  // The connection has not opened, so this text must be dropped and not kept for later; `sent`
  // stays empty.
  client.socket->send("too early");
  const SocketEvents& peer = transport.sockets.at(0)->events;
  peer.ended(true);
  // Data after the end must not reach the delegate, whose socket is deleted during the close.
  peer.received("too late");
  frame();
  EXPECT_THAT(client.heard, ElementsAre("error 1", "close 3"));
  EXPECT_THAT(transport.sockets[0]->sent, IsEmpty());
}

}  // namespace
