namespace libqorvwbWrapper
{
    // The reason codes that the core passes on as texts (spelled so). One
    // value stands under several names: the event that carries it tells them
    // apart.
    public class WBErrrorDefinitionsCli
    {
        public static readonly string CONNECT_FAILED_UNDERLYING_TRANSPORT;
        public static readonly string CONNECT_FAILED_TIMEOUT;
        public static readonly string CONNECT_FAILED_GROBAL;
        public static readonly string CONNECT_CLOSE_GROBAL;
        public static readonly string CONNECT_CLOSE_UNDERLYING_TRANSPORT;
        public static readonly string CLOSE_FROM_SEREVER_SUCCESS;
        public static readonly string CLOSE_FROM_SEREVER_INCORRECT_RESPONSE;
        public static readonly string CLOSE_FROM_SEREVER_TOKEN_ABNORMALITY;
        public static readonly string CLOSE_FROM_SEREVER_SERVER_ERROR;
        public static readonly string CLOSE_FROM_GLOBAL_ERROR;
        public static readonly string DOCUMENT_UPLOAD_FAILED_HTTP_REQUEST_SEND_FAILED;
        public static readonly string DOCUMENT_UPLOAD_FAILED_UNSUPPORTED_FILE_FORMAT;
        public static readonly string DOCUMENT_UPLOAD_FAILED_FILE_SIZE_OVER;
        public static readonly string DOCUMENT_UPLOAD_FAILEDD_PORTAL_INTERNAL_ERROR;
        public static readonly string DOCUMENT_UPLOAD_FAILED_HTTP_RESPONSE_PARSE_FAILED;
        public static readonly string DOCUMENT_UPLOAD_FAILED_RESPONSE_MSG_PARSE_FAILED;
        public static readonly string DOCUMENT_CREATION_FAILED_UNKNOWN;
        public static readonly string DOCUMENT_CREATION_FAILED_LIBREOFFICE_ERROR;
        public static readonly string DOCUMENT_CREATION_FAILED_PDFTOVAIRO_ERROR;
        public static readonly string DOCUMENT_CREATION_FAILED_PDFINFO_ERROR;
        public static readonly string DOCUMENT_CREATION_FAILED_TOO_MANY_PAGES;

        static WBErrrorDefinitionsCli()
        {
            CONNECT_FAILED_UNDERLYING_TRANSPORT = "404";
            CONNECT_FAILED_TIMEOUT = "408";
            CONNECT_FAILED_GROBAL = "500";
            CONNECT_CLOSE_GROBAL = "600";
            CONNECT_CLOSE_UNDERLYING_TRANSPORT = "700";
            CLOSE_FROM_SEREVER_SUCCESS = "200";
            CLOSE_FROM_SEREVER_INCORRECT_RESPONSE = "400";
            CLOSE_FROM_SEREVER_TOKEN_ABNORMALITY = "403";
            CLOSE_FROM_SEREVER_SERVER_ERROR = "500";
            CLOSE_FROM_GLOBAL_ERROR = "600";
            DOCUMENT_UPLOAD_FAILED_HTTP_REQUEST_SEND_FAILED = "400";
            DOCUMENT_UPLOAD_FAILED_UNSUPPORTED_FILE_FORMAT = "415";
            DOCUMENT_UPLOAD_FAILED_FILE_SIZE_OVER = "416";
            DOCUMENT_UPLOAD_FAILEDD_PORTAL_INTERNAL_ERROR = "500";
            DOCUMENT_UPLOAD_FAILED_HTTP_RESPONSE_PARSE_FAILED = "506";
            DOCUMENT_UPLOAD_FAILED_RESPONSE_MSG_PARSE_FAILED = "600";
            DOCUMENT_CREATION_FAILED_UNKNOWN = "80000";
            DOCUMENT_CREATION_FAILED_LIBREOFFICE_ERROR = "80101";
            DOCUMENT_CREATION_FAILED_PDFTOVAIRO_ERROR = "80201";
            DOCUMENT_CREATION_FAILED_PDFINFO_ERROR = "80301";
            DOCUMENT_CREATION_FAILED_TOO_MANY_PAGES = "81001";
        }

        private WBErrrorDefinitionsCli() { }
    }
}
