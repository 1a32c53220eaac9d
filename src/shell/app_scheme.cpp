/*
 * Serves the embedded page files over the app's scheme. register_app_scheme hooks answer_request
 * into the web context and marks the scheme as secure and CORS-enabled. Each request is answered
 * from bytes held in the executable, with status 200, the file's MIME type and the content
 * security policy.
 */
#include "shell/app_scheme.h"

#include <string>

#include "shell/content_security_policy.h"
#include "shell/gobject_ptr.h"
#include "shell/page_files.h"

namespace corvane {

namespace {

void answer_request(WebKitURISchemeRequest* request, gpointer) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  // A missing or empty path is asked for as "/", and served_page_file decides which file that
  // gives.
  const EmbeddedFile& file = served_page_file(path != nullptr && *path != '\0' ? path : "/");
  const std::string content_type(mime_type_for(file.path));

  // The bytes live in the executable: the stream reads them without a copy.
  auto stream = GObjectPtr<GInputStream>::adopt(
      g_memory_input_stream_new_from_data(file.bytes.data(), static_cast<gssize>(file.bytes.size()), nullptr));
  auto response = GObjectPtr<WebKitURISchemeResponse>::adopt(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(file.bytes.size())));
  // The status is 200 for every request, including one for a path that is not a file.
  webkit_uri_scheme_response_set_status(response.get(), 200, nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), content_type.c_str());

  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", content_type.c_str());
  soup_message_headers_append(headers, "Content-Security-Policy", kContentSecurityPolicy);
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership

  // The response and stream wrappers release their references when this returns, after WebKit has
  // been handed the response.
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void register_app_scheme(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, kAppScheme, answer_request, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kAppScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kAppScheme);
}

}  // namespace corvane
