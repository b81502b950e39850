// Runs inside a function together with Qt's qwebchannel.js, at the creation of every
// document: gives the document window.chrome.webview.postMessage(value), which sends the
// JSON of `value` to the application over the page's web channel. Posts made before the
// channel is connected wait, in order, until it is.
var pending = [];
var port = null;

function send(text) {
  port.postMessage(text);
}

window.chrome = window.chrome || {};
window.chrome.webview = {
  postMessage: function (value) {
    var text = JSON.stringify(value);
    // A value JSON cannot express (undefined, a function) arrives as null.
    if (text === undefined) text = 'null';
    if (port) send(text); else pending.push(text);
  }
};

new QWebChannel(qt.webChannelTransport, function (channel) {
  port = channel.objects.miraboWebMessages;
  pending.forEach(send);
  pending = [];
});
